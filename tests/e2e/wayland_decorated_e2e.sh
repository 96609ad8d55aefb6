#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Natively on Wayland, on a compositor that draws the title bars itself (sway, as KDE and the
# other wlroots compositors do): the program leaves them to it, so each window's own area is
# exactly its size inside the compositor's frame, with no second title bar of the program's.
# What the compositor offers on every window (full screen, tiling, its close) keeps the program
# and what was typed; closing the main window ends the process with status 0. Started with a
# launch token under X11's name alone, the program gives it back to sway as its window shows.
# Usage: wayland_decorated_e2e.sh PELMORA-BINARY
set -uo pipefail
binary=$1
E2E_DESKTOP=sway source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

copied() {
    wtype -M ctrl -M shift -k c -m shift -m ctrl
    sleep 0.3
    wayland_clipboard
}
# How sway shows a window, once it has settled, as far as the expected description goes.
check_shown() { # what title expected
    check_equal "$1" "$3" "$(sway_find_window "$2" "$3" | cut -c "1-${#3}")"
}
expected=$E2E_BILL_LINES

# Started as a launcher that hands over its token by X11's name alone (GNOME 43 does so on
# Wayland too): the program gives it back to the compositor, which ends the launch's busy
# pointer. The protocol trace shows it; libwayland 1.22 and later write an object as
# interface#id, earlier ones as interface@id.
trace=$(mktemp)
xsession_on_exit "rm -f $trace"
WAYLAND_DEBUG=client DESKTOP_STARTUP_ID=pelmora-e2e-launch "$binary" 2>"$trace" &
pid=$!
# Fixed-size windows float in sway, at their own size: the program's own title bar would add
# 32 pixels of height to it.
check_shown "the compositor frames the main window round exactly its 534 x 224" \
    Pelmora "floating_con normal 534x224"
check_equal "the launch token is given back as the window shows" yes \
    "$(grep -q 'xdg_activation_v1[@#][0-9]*\.activate("pelmora-e2e-launch"' "$trace" && echo yes)"
wtype 100 -k Tab 15 -k Tab 8 -k Return
check_equal "Calculate and Copy put exactly the five lines on the Wayland clipboard" \
    "$expected" "$(copied)"

# Full screen is the one way to enlarge a fixed-size window that the compositor offers.
sway_do Pelmora fullscreen enable && sleep 0.5 && sway_do Pelmora fullscreen disable
check_shown "full screen and back keeps the main window at its size" \
    Pelmora "floating_con normal 534x224"
sway_do Pelmora floating disable && sleep 0.5 && sway_do Pelmora floating enable
check_shown "so does tiling it and floating it again" \
    Pelmora "floating_con normal 534x224"
check_equal "and the program keeps what was typed and calculated" "$expected" "$(copied)"

wtype -k F1
check_shown "F1 opens About, framed by the compositor round exactly its 234 x 398" \
    About "floating_con normal 234x398"
sway_do About fullscreen enable && sleep 0.5 && sway_do About fullscreen disable
check_shown "full screen and back keeps About at its size" \
    About "floating_con normal 234x398"
sway_do About kill
sway_wait_gone About
check_equal "the compositor's close hides About" "" "$(sway_window_now About)"
check_equal "and keeps the program" alive "$(process_state "$pid")"

# The licence window names the main window as its parent, so sway floats it over it, at its own
# size, rather than tiling it beside; it gets the compositor's frame too.
sway_do Pelmora focus
wtype -M ctrl -k l -m ctrl
check_shown "Ctrl+L opens the licence window, floating in the compositor's frame at 600 x 576" \
    "License Agreement" "floating_con normal 600x576"
sway_do "License Agreement" kill
sway_wait_gone "License Agreement"
check_equal "the compositor's close closes the licence window, as its OK does" "" \
    "$(sway_window_now "License Agreement")"
check_equal "and keeps the program" alive "$(process_state "$pid")"

sway_do Pelmora kill
status=0
xsession_wait_exit "$pid" || status=$?
check_equal "the compositor's close on the main window ends the process with status 0" 0 "$status"
check_done
