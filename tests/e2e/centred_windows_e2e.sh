#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Each window opens centred on the screen as a whole, title bar and borders included: the
# centre of its outer frame (the client area grown by the window manager's _NET_FRAME_EXTENTS)
# lies within a pixel or two of the screen's. Usage: centred_windows_e2e.sh PELMORA-BINARY
set -uo pipefail
binary=$1
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')

# Prints "dx dy": how far the centre of the window's outer frame lies from the screen's, in
# half pixels (an odd difference of sizes cannot be halved evenly).
frame_offset() {
    local window=$1 x y width height left right top bottom
    read -r x y width height < <(xwininfo -id "$window" |
        awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
             /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS |
        sed -n 's/.* = //p' | tr -d ',')
    echo "frame of $window: client ${width}x${height} at $x,$y; extents $left $right $top $bottom" >&2
    local outer_x=$((x - left)) outer_y=$((y - top))
    local outer_width=$((width + left + right)) outer_height=$((height + top + bottom))
    echo $((2 * outer_x + outer_width - screen_width)) $((2 * outer_y + outer_height - screen_height))
}

# Within two pixels each way: four half pixels.
check_centred() { # name window
    local dx dy
    read -r dx dy < <(frame_offset "$2")
    local near=no
    [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] && near=yes
    check_equal "$1: its frame is centred on the screen (off by $dx, $dy half pixels)" yes "$near"
}

"$binary" &
pid=$!
main=$(xsession_find_window Pelmora 534 224) || exit 1
sleep 0.5
check_centred "the main window" "$main"

xsession_click "$main" "${MAIN_ABOUT[@]}"
about=$(xsession_find_window About 234 398) || exit 1
sleep 0.5
check_centred "About" "$about"
xsession_move "$about" 0 0

xsession_click "$main" "${MAIN_LICENSE[@]}"
license=$(xsession_find_window "License Agreement" 600 576) || exit 1
sleep 0.5
check_centred "the licence window" "$license"

# A licence window built anew takes the frame its kind had before: it is centred just the same.
xdotool windowactivate --sync "$license" >/dev/null 2>&1
xsession_key Escape
xsession_retry 100 xsession_window_gone "$license" || echo "the licence window did not close" >&2
xsession_click "$main" "${MAIN_LICENSE[@]}"
license=$(xsession_find_window "License Agreement" 600 576) || exit 1
sleep 0.5
check_centred "the licence window opened again" "$license"

xsession_close "$main"
xsession_wait_exit "$pid"
check_done
