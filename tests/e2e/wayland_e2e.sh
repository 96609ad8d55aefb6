#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Natively on Wayland, on a compositor that draws no title bars (weston): the windows carry the
# title bars the program draws itself, with exactly the controls each window allows. Every
# title bar is double-clicked and dragged and each of its controls pressed; the program stays
# alive and keeps what was typed, "Calculate" and "Copy" fill the Wayland clipboard, both
# information windows open and close, and closing the main window ends the process with status
# 0. The protocol trace shows what the compositor was told: each window's geometry without its
# shadow, the parent the information windows name, the window menu asked for on a right-click.
# Usage: wayland_e2e.sh PELMORA-BINARY
set -uo pipefail
binary=$1
E2E_DESKTOP=weston source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# A window's frame: a one-pixel edge round a 30-pixel title bar and the window's own area, with
# a shadow outside it (unseen on the black desktop), where a resizeable window is taken hold of;
# the bar's controls are 24 pixels wide, 4 apart, 6 from the edge.
BAR=30
main_size=(536 256)    # 534 x 224
about_size=(236 430)   # 234 x 398
license_size=(602 608) # 600 x 576, resizeable

# A double-click on a window's title bar, away from its controls, keeps the program and leaves
# the window where and as large as it was: none of these windows may be maximised.
check_double_click_keeps() { # name x y width height
    wayland_double_click $(($2 + 60)) $(($3 + 15))
    sleep 0.5
    check_equal "double-clicking $1's title bar keeps the program" alive "$(process_state "$pid")"
    check_equal "and leaves $1 as it was" "$2 $3" "$(wayland_find_window "$4" "$5")"
}

trace=$XSESSION_RUNTIME_DIR/wayland.trace
traced() { python3 "$(dirname "${BASH_SOURCE[0]}")/shell_trace.py" "$trace" "$@"; }
WAYLAND_DEBUG=client "$binary" 2>"$trace" &
pid=$!
read -r mx my <<<"$(wayland_find_window "${main_size[@]}")" || exit 1
[ -n "${mx:-}" ] || exit 1
# A point of the main window's own area, and of its title bar away from the controls.
main_at() { echo $((mx + 1 + $1)) $((my + 1 + BAR + $2)); }

# Typed first: a title bar that ended the program would lose it.
wayland_click $(main_at "${MAIN_PRICE_FIELD[@]}") && xsession_type 100
wayland_click $(main_at "${MAIN_TIP_FIELD[@]}") && xsession_type 15
wayland_click $(main_at "${MAIN_TAX_FIELD[@]}") && xsession_type 8

check_double_click_keeps "the main window" "$mx" "$my" "${main_size[@]}"
check_equal "the main window's geometry leaves out its shadow, at every frame" "10 10 536 256" \
    "$(traced geometry Pelmora)"

# A right-click on the bar asks for the compositor's window menu there (weston shows none).
xdotool mousemove $((mx + 120)) $((my + 15)) click 3
wayland_park_pointer
sleep 0.3
check_equal "a right-click on the title bar asks for the window menu at that point" \
    "Pelmora 130 25" "$(traced menu)"
check_equal "and keeps the program" alive "$(process_state "$pid")"

# The compositor placed the window where it liked; it is dragged to the top-left corner.
wayland_drag $((mx + 120)) $((my + 15)) $((40 + 120)) $((40 + 15))
check_equal "dragging the title bar moves the window" "40 40" \
    "$(wayland_find_window "${main_size[@]}")"
read -r mx my <<<"$(wayland_find_window "${main_size[@]}")"

wayland_click $(main_at "${MAIN_CALCULATE[@]}")
wayland_click $(main_at "${MAIN_COPY[@]}")
expected=$E2E_BILL_LINES
check_equal "Calculate and Copy put exactly the five lines on the Wayland clipboard" \
    "$expected" "$(wayland_clipboard)"

# About: no title-bar control but the bar itself; its "OK" hides it.
wayland_click $(main_at "${MAIN_ABOUT[@]}")
read -r ax ay <<<"$(wayland_find_window "${about_size[@]}")" || true
check_equal "About Me opens the About window" yes "$([ -n "${ax:-}" ] && echo yes)"
if [ -n "${ax:-}" ]; then
    check_equal "About opens over the main window, named as its parent" Pelmora \
        "$(traced parent About)"
    check_equal "About's geometry leaves out its shadow" "10 10 236 430" "$(traced geometry About)"
    check_double_click_keeps About "$ax" "$ay" "${about_size[@]}"
    wayland_click $((ax + 1 + 121)) $((ay + 1 + BAR + 367))
    wayland_wait_gone "${about_size[@]}"
    check_equal "About's OK hides it" "" "$(wayland_window_now "${about_size[@]}")"
fi

# The licence window resizes by its shadow but offers no maximise; its "OK" closes it.
wayland_click $(main_at "${MAIN_LICENSE[@]}")
read -r lx ly <<<"$(wayland_find_window "${license_size[@]}")" || true
check_equal "License opens the licence window" yes "$([ -n "${lx:-}" ] && echo yes)"
if [ -n "${lx:-}" ]; then
    check_double_click_keeps "the licence window" "$lx" "$ly" "${license_size[@]}"
    # Taken in the shadow, just outside its bottom-right corner.
    wayland_drag $((lx + 604)) $((ly + 610)) $((lx + 504)) $((ly + 560))
    check_equal "its bottom-right corner makes it smaller" "$lx $ly" \
        "$(wayland_find_window 502 558)"
    check_equal "the licence window opens over the main window" Pelmora \
        "$(traced parent "License Agreement")"
    geometries=$(traced geometry "License Agreement")
    check_equal "its geometry, before and after, leaves out its shadow" \
        "10 10 602 608 / 10 10 502 558" "$(head -1 <<<"$geometries") / $(tail -1 <<<"$geometries")"
    # "OK" keeps to the bottom-right corner of the 500 x 526 area. On a loaded machine the
    # window may show its new size before its controls have moved there: the click is made
    # again while the window is still open.
    for _ in 1 2 3; do
        wayland_click $((lx + 1 + 500 - 11 - 42)) $((ly + 1 + BAR + 526 - 9 - 12))
        wayland_wait_gone 502 558 && break
    done
    check_equal "the licence window's OK closes it" "" "$(wayland_window_now 502 558)"
fi

# The main window's controls: minimise and close, from the right.
wayland_click $((mx + 1 + 534 - 6 - 24 - 4 - 12)) $((my + 1 + 15))
wayland_wait_gone "${main_size[@]}"
check_equal "minimise takes the main window off the desktop" "" \
    "$(wayland_window_now "${main_size[@]}")"
check_equal "and keeps the program" alive "$(process_state "$pid")"
xdotool keydown super key Tab keyup super # weston's window switcher brings it back
check_equal "the main window comes back where it was" "$mx $my" \
    "$(wayland_find_window "${main_size[@]}")"
wayland_click $(main_at "${MAIN_COPY[@]}")
check_equal "with what was typed and calculated" "$expected" "$(wayland_clipboard)"

wayland_click $((mx + 1 + 534 - 6 - 12)) $((my + 1 + 15))
status=0
xsession_wait_exit "$pid" || status=$?
check_equal "the main window's close control ends the process with status 0" 0 "$status"
check_done
