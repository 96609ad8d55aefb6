# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# What a user does in the main window (534 x 224) on a virtual display: where the fields and
# buttons are, in window coordinates, and typing a bill in. Shared by the demo and the
# end-to-end tests; needs xsession.sh. Sourced, not run.
# shellcheck disable=SC2034
MAIN_PRICE_FIELD=(70 37)
MAIN_TAX_FIELD=(70 108)
MAIN_TIP_FIELD=(70 179)
MAIN_CALCULATE=(190 30)
MAIN_COPY=(190 85)
MAIN_ABOUT=(190 139)
MAIN_LICENSE=(190 193)

# Types the three amounts into their fields, then presses "Calculate" and "Copy".
main_window_calculate_and_copy() { # window price tip tax
    local window=$1
    xsession_click "$window" "${MAIN_PRICE_FIELD[@]}" && xsession_type "$2"
    xsession_click "$window" "${MAIN_TIP_FIELD[@]}" && xsession_type "$3"
    xsession_click "$window" "${MAIN_TAX_FIELD[@]}" && xsession_type "$4"
    xsession_click "$window" "${MAIN_CALCULATE[@]}"
    xsession_click "$window" "${MAIN_COPY[@]}"
}
