#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# The information windows on the real binary, on a virtual display: "About Me" opens the About
# window showing the version, "License" opens the licence window, and closing the main window
# while both are open ends the process with status 0. Usage: info_windows_e2e.sh PELMORA-BINARY
set -uo pipefail
binary=$1
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

"$binary" &
pid=$!
main=$(xsession_find_window Pelmora 534 224) || exit 1
check_equal "no other window at start" 0 "$(xsession_count_windows About)"

# Every window opens centred on the screen; each is moved aside so the next click lands.
xsession_click "$main" "${MAIN_ABOUT[@]}"
about=$(xsession_find_window About 234 398) || exit 1
xsession_move "$about" 0 0
check_equal "the About window's title" "About" "$(xdotool getwindowname "$about")"
check_equal "the program name" "Pelmora" "$(xsession_read_text "$about" 10 7 212 35)"
check_equal "the version" "1.1.0" "$(xsession_read_text "$about" 10 54 212 27)"

xsession_click "$main" "${MAIN_LICENSE[@]}"
license=$(xsession_find_window "License Agreement" 600 576) || exit 1
xsession_move "$license" 640 0
check_equal "the licence window's title" "License Agreement" "$(xdotool getwindowname "$license")"

# The window manager is told the title-bar controls each window offers, in the Motif functions
# and decorations alike: About offers none but moving, the main window no maximise.
motif() { xprop -id "$1" _MOTIF_WM_HINTS | sed 's/.* = //'; }
check_equal "About's Motif hints: move; border and title" "0x3, 0x4, 0xa, 0x0, 0x0" "$(motif "$about")"
check_equal "the main window's Motif hints: move, minimise, close; border, title, menu, minimise" \
    "0x3, 0x2c, 0x3a, 0x0, 0x0" "$(motif "$main")"
check_equal "the licence window's Motif hints: move, resize; border, resize handles, title" \
    "0x3, 0x6, 0xe, 0x0, 0x0" "$(motif "$license")"

# "About Me" again brings back the same About window, not a second one.
xsession_click "$main" "${MAIN_ABOUT[@]}"
sleep 0.3
check_equal "one About window" 1 "$(xsession_count_windows About)"

xsession_close "$main"
status=0
xsession_wait_exit "$pid" || status=$?
check_equal "closing the main window with both open ends the process with status 0" 0 "$status"
check_done
