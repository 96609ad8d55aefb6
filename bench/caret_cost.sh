#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# What the caret costs in the price field, on a virtual display with a window manager and the
# colour emoji font: with two typed digits, and with 16,384 emoji that only the colour font draws
# (U+1F9FE, a receipt; the UI font has plain faces of its own for older ones such as U+1F600).
# For each: wakeups a second over all of the program's threads (voluntary and involuntary
# context switches) and per cent of one core, while the caret blinks (the seconds before the
# blink timeout) and once it has been left alone past it (SECONDS), with the threads that woke.
# HOLD=1 leaves the program running with the emoji field, for a debugger, until Enter.
# Usage: [BLINK_TIMEOUT=10] [HOLD=1] bench/caret_cost.sh [SECONDS]   (default 30)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-30}
blink_timeout=${BLINK_TIMEOUT:-10}
binary=${PELMORA_BINARY:-$root/build/default/app/pelmora}
[ -n "${PELMORA_BINARY:-}" ] || cmake --build "$root/build/default" --target pelmora >/dev/null
source "$root/bench/desktop_session.sh"
# Wakeups a second and per cent of one core over the seconds, then the threads that woke.
measure() { idle_wakeups_cpu "$1" "$2" threads; }

# Caret in the price field: while it blinks, then past the blink timeout, counted from the last
# click. The field holds two typed digits, or what a paste of the file puts there.
caret_in_field() { # label window pid [file]
    local blinking=$((blink_timeout - 3)) clicked
    xsession_click "$2" "${MAIN_PRICE_FIELD[@]}"
    xdotool key ctrl+a BackSpace
    if [ -n "${4:-}" ]; then
        xclip -selection clipboard -i "$4" >/dev/null
        xsession_key ctrl+v
        sleep 2
    else
        xsession_type "12"
    fi
    xsession_click "$2" "${MAIN_PRICE_FIELD[@]}"
    clicked=$(date +%s)
    sleep 1
    echo "$1"
    echo "    caret blinking (${blinking} s):   $(measure "$3" "$blinking")"
    local left=$((clicked + blink_timeout + 2 - $(date +%s)))
    [ "$left" -le 0 ] || sleep "$left"
    echo "    caret left alone (${seconds} s): $(measure "$3" "$seconds")"
}

fc-list | grep -qi "Noto Color Emoji" || echo "note: no colour emoji font (fonts-noto-color-emoji)"
python3 -c "import sys; sys.stdout.write('\U0001F9FE' * 16384)" >"$XSESSION_RUNTIME_DIR/emoji"
"$binary" &
pid=$!
window=$(xsession_find_window Pelmora 534 224)
xsession_move "$window" 0 0
xsession_is_active "$window" || true
echo "caret cost, $(date -u +%F), $(nproc) cores: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2)"
if [ "${HOLD:-}" = 1 ]; then
    caret_in_field "16,384 colour emoji in the price field" "$window" "$pid" "$XSESSION_RUNTIME_DIR/emoji"
    echo "pid $pid on DISPLAY=$DISPLAY; Enter ends it"
    read -r _
else
    caret_in_field "two digits in the price field" "$window" "$pid"
    caret_in_field "16,384 colour emoji in the price field" "$window" "$pid" "$XSESSION_RUNTIME_DIR/emoji"
fi
kill "$pid"
wait "$pid" 2>/dev/null || true
