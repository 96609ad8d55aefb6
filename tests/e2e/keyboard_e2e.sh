#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# The whole job with the keyboard alone, no mouse event at all, on the real binary on a virtual
# display with a window manager: type three amounts, calculate, copy, open About, open its link
# and its donation picture, hide it, open the licence window and leave it with Escape, and quit
# through the window manager. Usage: keyboard_e2e.sh PELMORA-BINARY
set -uo pipefail
binary=$1
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"
xsession_stand_in_browser

"$binary" &
pid=$!
main=$(xsession_find_window Pelmora 534 224) || exit 1
xsession_retry 100 xsession_active_is "$main"
check_equal "the main window has the keyboard" "$main" "$(xsession_active_window)"

# The focus starts in the price field; Tab goes on to the tip, then to the tax.
xsession_type 100 && xsession_key Tab && xsession_type 15 && xsession_key Tab && xsession_type 8
xsession_key Return
xsession_key ctrl+shift+c
expected=$E2E_BILL_LINES
actual=$(xsession_wait_clipboard Total; printf x)
check_equal "Return calculates and Ctrl+Shift+C copies the five lines" "${expected}x" "$actual"

# F1 opens About with "OK" focused; Tab reaches the link, then the picture.
xsession_key F1
about=$(xsession_find_window About 234 398) || exit 1
xsession_retry 100 xsession_active_is "$about"
check_equal "About has the keyboard" "$about" "$(xsession_active_window)"
xsession_key Tab Return
xsession_wait_opened 1
xsession_key Tab space
xsession_wait_opened 2
check_equal "Return on the link and Space on the picture open their addresses" \
    "$(printf 'https://morvayne.example/\nhttps://www.paypal.com/donate/?hosted_button_id=MRVYN7PELMORA')" \
    "$(cat "$XSESSION_OPENED")"
xsession_key Escape
xsession_retry 100 xsession_count_is About 0
check_equal "Escape hides About" 0 "$(xsession_count_windows About)"

# Ctrl+L opens the licence window; Escape leaves it.
xsession_retry 100 xsession_active_is "$main"
xsession_key ctrl+l
license=$(xsession_find_window "License Agreement" 600 576) || exit 1
xsession_retry 100 xsession_active_is "$license"
xsession_key Escape
xsession_retry 100 xsession_count_is "License Agreement" 0
check_equal "Escape leaves the licence window" 0 "$(xsession_count_windows "License Agreement")"

# The window manager's close request, by its key, ends the program.
xsession_retry 100 xsession_active_is "$main"
xsession_key alt+F4
status=0
xsession_wait_exit "$pid" || status=$?
check_equal "the close request ends the program with status 0" 0 "$status"
check_done
