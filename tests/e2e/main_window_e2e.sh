#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# The real pelmora binary on a virtual display, driven as a user would: type, click
# "Calculate" and "Copy", read the X clipboard, look at the buttons' pixels, close the window
# through the window manager. Usage: main_window_e2e.sh PELMORA-BINARY
set -uo pipefail
binary=$1
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# Extra arguments, Qt's own among them, change nothing.
"$binary" -platform offscreen -reverse --extra argument &
pid=$!
window=$(xsession_find_window Pelmora 534 224) || exit 1
check_equal "one main window opens" 1 "$(xsession_count_windows Pelmora)"
check_equal "title" "Pelmora" "$(xdotool getwindowname "$window")"

main_window_calculate_and_copy "$window" 100 15 8
expected=$E2E_BILL_LINES
actual=$(xsession_wait_clipboard Total; printf x) # the x keeps a trailing line end visible
check_equal "the clipboard holds exactly the five lines" "${expected}x" "$actual"

# The captions sit in the buttons' centres, so the colour is read at mid-height, just inside
# the left edge.
check_equal "Calculate is blue" "0,128,255" "$(xsession_pixel "$window" 146 30)"
check_equal "Copy is blue" "0,128,255" "$(xsession_pixel "$window" 146 85)"
check_equal "About Me is yellow" "255,255,0" "$(xsession_pixel "$window" 146 139)"
check_equal "License is yellow" "255,255,0" "$(xsession_pixel "$window" 146 193)"
check_equal "the window background" "240,240,240" "$(xsession_pixel "$window" 5 5)"

xsession_close "$window"
status=0
xsession_wait_exit "$pid" || status=$?
check_equal "closing the window ends the process with status 0" 0 "$status"
check_done
