#!/usr/bin/env bash
# Instructions from the start of pelmora until its window is mapped, against the same count for
# the one-word window (a bare Qt window showing one word, the floor of any window with text),
# counted by callgrind on a virtual display with no window manager. Instruction counts do not
# swing with the machine's load as times do. Prints both counts, their ratio, and where pelmora
# spends more than the floor. With --limit RATIO, exits 1 when the ratio is above it.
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

bench=$root/build/default/bench
count() { # profile-name program
    "$bench/startup_callgrind_to_map" "$work/$1" "$2" >/dev/null 2>&1
    sed -n 's/^totals: //p' "$work/$1.1"
}
program=$(count pelmora "$root/build/default/app/pelmora")
floor=$(count floor "$bench/startup_text_floor_window")
ratio=$(awk -v p="$program" -v f="$floor" 'BEGIN { printf "%.3f", p / f }')
printf 'instructions until the window is mapped\n'
printf '  pelmora          %12d\n  one-word window  %12d\n  ratio            %12s\n\n' \
    "$program" "$floor" "$ratio"
python3 "$root/bench/callgrind_differences.py" "$work/pelmora.1" "$work/floor.1" 10

if [ -n "$limit" ] && awk -v r="$ratio" -v l="$limit" 'BEGIN { exit !(r > l) }'; then
    echo "pelmora's start-up is $ratio times the one-word window's, above $limit" >&2
    exit 1
fi
