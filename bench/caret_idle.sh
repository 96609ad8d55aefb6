#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# What a full text control costs with the caret in it, on a virtual display with a window
# manager: the time the paste itself takes, a click in the control answered (from a Shift+click
# on its text until the X primary selection holds the few lines it selects; median of RUNS), the
# program's wakeups a second summed over all its threads and its CPU while the caret blinks
# (the first 5 seconds after the last click) and once the caret has been left alone past the
# blink timeout (IDLE_SECONDS from two seconds after BLINK_TIMEOUT), and the resident memory, also once
# the licence window is closed again. The cases: nothing pasted, 16,384 emoji in the price field,
# and 10 MB in the licence text as one paragraph: of words, and of digits alone (a single "word",
# which the text area wraps anywhere). QUICK=1 measures the first case alone.
# Usage: [IDLE_SECONDS=20] [BLINK_TIMEOUT=10] [QUICK=1] bench/caret_idle.sh [RUNS]   (default 7)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-7}
idle_seconds=${IDLE_SECONDS:-20}
blink_timeout=${BLINK_TIMEOUT:-10}
binary=${PELMORA_BINARY:-$root/build/default/app/pelmora}
[ -n "${PELMORA_BINARY:-}" ] || cmake --build "$root/build/default" --target pelmora >/dev/null
source "$root/bench/desktop_session.sh"

primary_is_fresh() { [ "$(xclip -o -selection primary 2>/dev/null | head -c 5)" != stale ]; }

# Waits for the primary selection to change, polling every given seconds; gives up after two
# minutes, when a key or a click was lost on a loaded machine, rather than wait for ever.
wait_primary() { # poll-seconds
    local deadline=$(($(now_ms) + 120000))
    until primary_is_fresh; do
        [ "$(now_ms)" -lt "$deadline" ] || { echo "the primary selection never changed" >&2; exit 1; }
        sleep "$1"
    done
}

# Median milliseconds from a Shift+click at (x, y) until the primary selection holds what it
# selected: the text from the caret, put at (x2, y2) by a click first, to there. A double-click
# would select a word, and in a text of one 10 MB "word" the time would be the X server's and
# xclip's for handing 10 MB over, not the program's.
click_answer() { # window x y x2 y2
    local times=() start
    for _ in $(seq "$runs"); do
        xdotool mousemove --window "$1" "$4" "$5" click 1 mousemove --window "$1" "$2" "$3"
        sleep 0.6
        printf stale | xclip -selection primary -i >/dev/null
        xdotool keydown shift
        start=$(now_ms)
        xdotool click 1
        wait_primary 0.001
        times+=($(($(now_ms) - start)))
        xdotool keyup shift
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] " ms" }'
}

# Pastes the file into the control at (x, y) and prints how long the program took to answer
# again: the paste is done once the next key, Shift+Left, has selected the character before the
# caret, which shows in the primary selection. xclip serves the selection from the background,
# away from the output that the caller reads.
paste_into() { # window x y file
    xclip -selection clipboard -i "$4" >/dev/null
    xsession_click "$1" "$2" "$3"
    printf stale | xclip -selection primary -i >/dev/null
    local start
    start=$(now_ms)
    xdotool key ctrl+v key shift+Left
    wait_primary 0.005
    echo "$(($(now_ms) - start)) ms"
}

# Idle right after the last click, while the caret blinks, and then past the blink timeout,
# where the timeout is counted from that click. The colour emoji font is what real desktops draw
# emoji with, and what makes each blink dear.
report() { # what pid window x y x2 y2 paste-time
    local click blinking left_alone clicked
    click=$(click_answer "$3" "$4" "$5" "$6" "$7")
    clicked=$(now_ms)
    blinking=$(idle_wakeups_cpu "$2" 5)
    sleep "$(awk -v t="$blink_timeout" -v passed=$(($(now_ms) - clicked)) \
        'BEGIN { s = t + 2 - passed / 1000; print (s > 0 ? s : 0) }')"
    left_alone=$(idle_wakeups_cpu "$2" "$idle_seconds")
    printf '%-36s paste %-9s click answered %-8s resident %s MiB\n' "$1" "$8" "$click" \
        "$(resident_mib "$2")"
    printf '    idle, caret blinking:        %s\n' "$blinking"
    printf '    idle, caret left alone:      %s\n' "$left_alone"
}

fc-list | grep -qi "Noto Color Emoji" ||
    echo "note: no colour emoji font (fonts-noto-color-emoji); emoji cost less than on a desktop"


scratch=$XSESSION_RUNTIME_DIR
python3 -c "import sys; sys.stdout.write('\U0001F600' * 16384)" >"$scratch/emoji"
python3 -c "
import sys
words = 'the quick brown fox jumps over the lazy dog and pays the bill '
sys.stdout.write((words * (10485760 // len(words) + 1))[:10485760])" >"$scratch/words"
python3 -c "import sys; sys.stdout.write('1234567890' * 1048576)" >"$scratch/digits"

"$binary" &
pid=$!
main=$(xsession_find_window Pelmora 534 224)
xsession_move "$main" 0 0
xsession_click "$main" "${MAIN_PRICE_FIELD[@]}"
xsession_type "12 34"
report "nothing pasted, caret in the price" "$pid" "$main" 40 37 90 37 "-"
if [ "${QUICK:-}" = 1 ]; then
    xsession_close "$main"
    wait "$pid" || true
    exit 0
fi
xdotool key ctrl+a BackSpace
took=$(paste_into "$main" "${MAIN_PRICE_FIELD[@]}" "$scratch/emoji")
report "16,384 emoji in the price field" "$pid" "$main" 40 37 90 37 "$took"
xdotool key ctrl+a BackSpace

for kind in words digits; do
    before=$(resident_mib "$pid")
    xsession_click "$main" "${MAIN_LICENSE[@]}"
    license=$(xsession_find_window "License Agreement" 600 576)
    xsession_move "$license" 560 0
    xdotool key ctrl+a
    took=$(paste_into "$license" 300 200 "$scratch/$kind")
    report "10 MB of $kind in the licence text" "$pid" "$license" 30 100 300 300 "$took"
    xdotool key Escape
    xsession_retry 200 xsession_window_gone "$license"
    sleep 1
    echo "  resident before the licence opened: $before MiB, after it closed: $(resident_mib "$pid") MiB"
done

xsession_close "$main"
wait "$pid" || true
