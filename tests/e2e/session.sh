# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# What every end-to-end script starts with: a desktop, the steps a user takes on it and in the
# main window, the checks, and the five lines a bill of 100 with a 15 % tip and 8 % tax gives.
# The desktop is a virtual X display with a window manager, or the Wayland compositor that
# E2E_DESKTOP names: weston (which draws no title bars) or sway (which draws them). Sourced, not
# run; a desktop that does not start ends the script.
e2e_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$e2e_root/scripts/xsession.sh"
source "$e2e_root/scripts/main_window.sh"
source "$e2e_root/tests/e2e/check.sh"
# shellcheck disable=SC2034
E2E_BILL_LINES=$(printf 'Price   $100.00\nTip     $15.00\nTax     $8.00\n===============\nTotal   $123.00')
case "${E2E_DESKTOP:-x11}" in
weston) source "$e2e_root/scripts/wayland_session.sh" && wayland_start ;;
# The Wayland clipboard is read on sway as on weston.
sway) source "$e2e_root/scripts/wayland_session.sh" && source "$e2e_root/scripts/sway_session.sh" &&
    sway_start ;;
*) xsession_start ;;
esac || exit 1
