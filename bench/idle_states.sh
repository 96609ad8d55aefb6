#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Idle costs of pelmora beside the floor of plain Qt widgets (bench/endtoend/floor_windows.cpp),
# on a virtual display with a window manager and the colour emoji font, in three states:
#   - caret in the price field, while it blinks (the seconds before the blink timeout) and once
#     it has been left alone past the timeout (SECONDS); one program after the other, since only
#     the active window has a blinking caret; with two digits typed, then with 16,384 colour
#     emoji pasted (what makes each blink dear on a desktop);
#   - another window active (SECONDS), both at once;
#   - minimised (SECONDS), both at once.
# Each figure is the wakeups a second summed over all of the program's threads (every voluntary
# and involuntary context switch: each ends with the thread woken again) and the per cent of one
# core it used (/proc/PID/stat, user and system).
# Usage: [BLINK_TIMEOUT=10] bench/idle_states.sh [SECONDS]   (default 60)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
blink_timeout=${BLINK_TIMEOUT:-10}
bench=$root/build/default/bench
cmake --build "$root/build/default" --target pelmora responsiveness_floor startup_floor_window >/dev/null
source "$root/bench/desktop_session.sh"
measure() { idle_wakeups_cpu "$1" "$2"; }

# Both programs over the same seconds.
measure_both() { # label seconds
    local job
    measure "$pelmora" "$2" >"$XSESSION_RUNTIME_DIR/ours" &
    job=$! # taken at once: the process substitutions in measure set $! too
    measure "$floor" "$2" >"$XSESSION_RUNTIME_DIR/theirs"
    wait "$job"
    printf '%-34s pelmora %s   floor %s\n' "$1" "$(cat "$XSESSION_RUNTIME_DIR/ours")" \
        "$(cat "$XSESSION_RUNTIME_DIR/theirs")"
}

# Caret in the price field of the window: while it blinks, then past the blink timeout. The
# field holds two typed digits, or what a paste of the file puts there.
caret_in_field() { # window pid [file]
    local blinking=$((blink_timeout - 2)) typed
    xsession_is_active "$1" || true
    xsession_click "$1" "${MAIN_PRICE_FIELD[@]}"
    if [ -n "${3:-}" ]; then
        xclip -selection clipboard -i "$3" >/dev/null
        xsession_key ctrl+a ctrl+v
        sleep 2
        xsession_click "$1" "${MAIN_PRICE_FIELD[@]}"
    else
        xdotool key ctrl+a BackSpace
        xsession_type "12"
    fi
    typed=$(date +%s)
    sleep 0.5
    echo "    caret blinking (${blinking} s):         $(measure "$2" "$blinking")"
    local left=$((typed + blink_timeout + 2 - $(date +%s)))
    [ "$left" -le 0 ] || sleep "$left"
    echo "    caret left alone (${seconds} s):        $(measure "$2" "$seconds")"
}

"$root/build/default/app/pelmora" &
pelmora=$!
"$bench/responsiveness_floor" &
floor=$!
"$bench/startup_floor_window" &
other=$!
ours_window=$(xsession_find_window Pelmora 534 224)
floor_window=$(xsession_find_window "Plain Qt" 534 224)
other_window=$(xsession_find_window Floor 534 224)
xsession_move "$ours_window" 0 0
xsession_move "$floor_window" 600 0
xsession_move "$other_window" 0 400
fc-list | grep -qi "Noto Color Emoji" || echo "note: no colour emoji font (fonts-noto-color-emoji)"
echo "idle, $(date -u +%F), $(nproc) cores: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2)"

echo "pelmora, caret in the price field"
caret_in_field "$ours_window" "$pelmora"
echo "floor, caret in the price field"
caret_in_field "$floor_window" "$floor"
# U+1F9FE (a receipt), which only the colour emoji font has: DejaVu Sans, the UI font here, has
# its own plain faces for the older emoji such as U+1F600, and Qt 6.4 takes those first.
python3 -c "import sys; sys.stdout.write('\U0001F9FE' * 16384)" >"$XSESSION_RUNTIME_DIR/emoji"
echo "pelmora, caret in the price field holding 16,384 emoji"
caret_in_field "$ours_window" "$pelmora" "$XSESSION_RUNTIME_DIR/emoji"
echo "floor, caret in the price field holding 16,384 emoji"
caret_in_field "$floor_window" "$floor" "$XSESSION_RUNTIME_DIR/emoji"

xsession_is_active "$other_window" || true
xsession_click "$other_window" 100 100
sleep 2
measure_both "another window active (${seconds} s)" "$seconds"

xdotool windowminimize --sync "$ours_window"
xdotool windowminimize --sync "$floor_window"
sleep 2
measure_both "minimised (${seconds} s)" "$seconds"

kill "$pelmora" "$floor" "$other"
wait "$pelmora" "$floor" "$other" 2>/dev/null || true
