#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# A minimised information window comes back: minimise the About and the licence window, press
# the main window's button for each again, and each is shown and active once more.
# Usage: minimised_windows_e2e.sh PELMORA-BINARY
set -uo pipefail
binary=$1
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

"$binary" &
pid=$!
main=$(xsession_find_window Pelmora 534 224) || exit 1
xsession_move "$main" 0 0

check_comes_back() { # title width height button...
    local title=$1 width=$2 height=$3 window again
    shift 3
    xsession_click "$main" "$@"
    window=$(xsession_find_window "$title" "$width" "$height") || { check_equal "$title opens" yes no; return; }
    xsession_move "$window" 600 0
    xdotool windowminimize --sync "$window"
    check_equal "$title is minimised" 0 "$(xsession_count_windows "$title")"
    xsession_click "$main" "$@"
    again=$(xsession_find_window "$title" "$width" "$height") || { check_equal "$title comes back" yes no; return; }
    check_equal "the same $title window comes back" "$window" "$again"
    xsession_retry 100 xsession_active_is "$again"
    check_equal "$title is active again" "$again" "$(xsession_active_window)"
}
check_comes_back About 234 398 "${MAIN_ABOUT[@]}"
check_comes_back "License Agreement" 600 576 "${MAIN_LICENSE[@]}"

xsession_close "$main"
status=0
xsession_wait_exit "$pid" || status=$?
check_equal "closing the main window ends the process with status 0" 0 "$status"
check_done
