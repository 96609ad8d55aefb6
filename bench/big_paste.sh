#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# What a 10 MB paste costs afterwards, on a virtual display with a window manager: how long a
# click on "Copy" takes to be answered (from the click until the clipboard holds the results;
# median of RUNS), the CPU the program uses while idle with the focus in the field, and its
# resident memory; first with nothing pasted, then after the paste into the price field, then
# after the same paste into the licence text.  Usage: bench/big_paste.sh [RUNS]   (default 11)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-11}
cmake --build "$root/build/default" --target pelmora >/dev/null
source "$root/bench/desktop_session.sh"

# Median milliseconds from a click on "Copy" until the clipboard holds the results again. The
# pointer is put on the button first, so that the time counts the press and release alone
# (xdotool's own click waits 100 ms after it), and the polling costs about 2 ms a look.
click_answer() {
    local window=$1 times=() start
    xdotool mousemove --window "$window" "${MAIN_COPY[@]}"
    for _ in $(seq "$runs"); do
        printf stale | xclip -selection clipboard -i
        start=$(now_ms)
        xdotool mousedown 1 mouseup 1
        until xsession_clipboard_has Total; do sleep 0.001; done
        times+=($(($(now_ms) - start)))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] " ms" }'
}

report() { # what pid window
    printf '%-34s click answered in %-8s idle CPU %-8s resident %s MiB\n' "$1" \
        "$(click_answer "$3")" "$(idle_cpu "$2")" "$(resident_mib "$2")"
}

"$root/build/default/app/pelmora" &
pid=$!
main=$(xsession_find_window Pelmora 534 224)
xsession_move "$main" 0 0
main_window_calculate_and_copy "$main" 100 15 8
report "nothing pasted" "$pid" "$main"

head -c 10485760 /dev/zero | tr '\0' '7' >"$XSESSION_RUNTIME_DIR/paste"
paste_into() { # window x y
    xclip -selection clipboard -i "$XSESSION_RUNTIME_DIR/paste"
    xsession_click "$1" "$2" "$3"
    local start
    start=$(now_ms)
    xsession_key ctrl+v
    # The paste is done once the program answers the next key: Ctrl+Shift+C copies the results.
    printf stale | xclip -selection clipboard -i
    xdotool windowactivate --sync "$main" >/dev/null 2>&1
    xsession_key ctrl+shift+c
    until xsession_clipboard_has Total; do sleep 0.005; done
    echo "  the paste took $(($(now_ms) - start)) ms"
}
paste_into "$main" "${MAIN_PRICE_FIELD[@]}"
xsession_click "$main" "${MAIN_PRICE_FIELD[@]}"
report "10 MB pasted into the price field" "$pid" "$main"

xsession_click "$main" "${MAIN_LICENSE[@]}"
license=$(xsession_find_window "License Agreement" 600 576)
xsession_move "$license" 560 0
paste_into "$license" 300 200
xsession_click "$license" 300 200
report "10 MB pasted into the licence text" "$pid" "$main"

xsession_close "$main"
wait "$pid" || true
