#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Instructions from the start of pelmora until its window is mapped, until its first frame is
# drawn, and until it is idle, against the same counts for the one-word window (a bare Qt window
# showing one word, the floor of any window with text), counted by callgrind on a virtual display
# with no window manager. Instruction counts do not swing with the machine's load as times do.
# Prints the three pairs of counts and their ratios, and where pelmora spends more than the floor
# until idle. With --limit RATIO, exits 1 when the until-idle ratio is above it.
# Usage: bench/startup_instructions.sh [--limit RATIO]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
limit=${2:-}
[ "${1:-}" = "--limit" ] && [ -n "$limit" ] || [ $# -eq 0 ] ||
    { echo "usage: bench/startup_instructions.sh [--limit RATIO]" >&2; exit 2; }
cmake --build "$root/build/default" --target pelmora startup_text_floor_window \
    startup_callgrind_to_map >/dev/null

source "$root/scripts/xsession.sh"
xsession_start_display
work=$XSESSION_RUNTIME_DIR
# The pointer waits in the far corner, outside both windows: where it starts (the middle of the
# screen) lies over pelmora's centred results area and not over the one-word window at the top
# left, and the I-beam pointer shape a text control asks for then costs 0.8 M instructions of
# loading the cursor theme that only one of them would pay.
xdotool mousemove 1279 799

bench=$root/build/default/bench
# Runs the program under callgrind; prints the counts until the map, the first frame and idle,
# then the dumps that make up the run until idle, joined by commas.
count() { # profile-name program
    "$bench/startup_callgrind_to_map" "$work/$1" "$2" >/dev/null 2>&1
    local i=1 sum=0 map="" frame="" idle="" dumps="" trigger
    while [ -f "$work/$1.$i" ] && [ -z "$idle" ]; do
        sum=$((sum + $(sed -n 's/^totals: //p' "$work/$1.$i")))
        trigger=$(sed -n 's/^desc: Trigger: //p' "$work/$1.$i")
        dumps=${dumps:+$dumps,}$work/$1.$i
        case $trigger in
        *xcb_map_window*) [ -n "$map" ] || map=$sum ;;
        *put_image*) [ -z "$map" ] || [ -n "$frame" ] || frame=$sum ;;
        "dump idle") idle=$sum ;;
        esac
        i=$((i + 1))
    done
    [ -n "$map" ] && [ -n "$frame" ] && [ -n "$idle" ] ||
        { echo "$2: the run did not reach the map, a frame and idle" >&2; return 1; }
    echo "$map $frame $idle $dumps"
}
read -r program_map program_frame program_idle program_dumps \
    <<<"$(count pelmora "$root/build/default/app/pelmora")"
read -r floor_map floor_frame floor_idle floor_dumps \
    <<<"$(count floor "$bench/startup_text_floor_window")"
ratio() { awk -v p="$1" -v f="$2" 'BEGIN { printf "%.3f", p / f }'; }
idle_ratio=$(ratio "$program_idle" "$floor_idle")

printf 'instructions until          %14s %16s %8s\n' pelmora "one-word window" ratio
printf '  the window is mapped      %14d %16d %8s\n' "$program_map" "$floor_map" \
    "$(ratio "$program_map" "$floor_map")"
printf '  the first frame is drawn  %14d %16d %8s\n' "$program_frame" "$floor_frame" \
    "$(ratio "$program_frame" "$floor_frame")"
printf '  idle                      %14d %16d %8s\n\n' "$program_idle" "$floor_idle" "$idle_ratio"
echo "until idle:"
python3 "$root/bench/callgrind_differences.py" "$program_dumps" "$floor_dumps" 10

if [ -n "$limit" ] && awk -v r="$idle_ratio" -v l="$limit" 'BEGIN { exit !(r > l) }'; then
    echo "pelmora's start-up until idle is $idle_ratio times the one-word window's, above $limit" >&2
    exit 1
fi
