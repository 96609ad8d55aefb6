#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# First openings of About and the licence, and a second opening of the licence, from the press on
# the main window's button until the window has painted its first frame: Pelmora beside plain Qt
# widgets doing the same (bench/first_open/plain_qt_opening.cpp), on a virtual display with a
# window manager. Each program first shows its main window and waits until it is idle.
# Prints the instructions callgrind counts over each opening alone (they do not swing with the
# machine's load) and their ratio, then the median milliseconds of RUNS interleaved runs each, with
# the processor milliseconds. With --differences, also where Pelmora spends more than the floor.
# FIRST_OPEN_PELMORA names another build of bench/first_open/pelmora_opening.cpp to measure (an
# earlier commit's, for a before and after).
# Usage: [FIRST_OPEN_PELMORA=PATH] bench/first_open_instructions.sh [--differences] [RUNS]
#        (default 11 runs)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
differences=false
[ "${1:-}" = "--differences" ] && { differences=true; shift; }
runs=${1:-11}
cmake --build "$root/build/default" --target first_open_pelmora first_open_floor >/dev/null

source "$root/scripts/common.sh"
pelmora_install_packages xvfb openbox valgrind xdotool
source "$root/scripts/xsession.sh"
xsession_start
# The pointer waits in the far corner, outside every window: one opened under it would answer
# the pointer's entering it (and load the pointer shape), which the other might not.
xdotool mousemove 1279 799
work=$XSESSION_RUNTIME_DIR
bench=$root/build/default/bench
modes=(about license license-second)
declare -A program=([pelmora]=${FIRST_OPEN_PELMORA:-$bench/first_open_pelmora}
    [floor]=$bench/first_open_floor)

# The instructions of one opening; the profile is kept as WORK/NAME-MODE.
instructions() { # name mode
    valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$work/$1-$2.%p" \
        "${program[$1]}" "$2" >/dev/null 2>"$work/$1-$2.log" ||
        { echo "$1 $2: no window was painted (see the log)" >&2; return 1; }
    local dump
    dump=$(grep -l "^desc: Trigger: Client Request: opened" "$work/$1-$2".*)
    mv "$dump" "$work/$1-$2"
    sed -n 's/^totals: //p' "$work/$1-$2"
}

ratio() { awk -v p="$1" -v f="$2" 'BEGIN { printf "%.2f", p / f }'; }
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

printf '%-16s %14s %14s %7s\n' opening pelmora "plain Qt" ratio
for mode in "${modes[@]}"; do
    ours=$(instructions pelmora "$mode")
    floor=$(instructions floor "$mode")
    printf '%-16s %14d %14d %7s\n' "$mode" "$ours" "$floor" "$(ratio "$ours" "$floor")"
done

# Times, run by run in turn, so that the machine's load falls on both alike.
declare -A took processor
for _ in $(seq "$runs"); do
    for mode in "${modes[@]}"; do
        for name in pelmora floor; do
            read -r ms cpu < <("${program[$name]}" "$mode" 2>/dev/null)
            took[$name-$mode]+="$ms "
            processor[$name-$mode]+="$cpu "
        done
    done
done
echo
printf '%-16s %22s %22s %7s\n' "median of $runs" "pelmora ms (cpu)" "plain Qt ms (cpu)" ratio
for mode in "${modes[@]}"; do
    p=$(tr ' ' '\n' <<<"${took[pelmora-$mode]}" | grep . | median)
    pc=$(tr ' ' '\n' <<<"${processor[pelmora-$mode]}" | grep . | median)
    f=$(tr ' ' '\n' <<<"${took[floor-$mode]}" | grep . | median)
    fc=$(tr ' ' '\n' <<<"${processor[floor-$mode]}" | grep . | median)
    printf '%-16s %22s %22s %7s\n' "$mode" "$p ($pc)" "$f ($fc)" "$(ratio "$p" "$f")"
done

if $differences; then
    for mode in "${modes[@]}"; do
        echo
        echo "$mode, where pelmora spends more than plain Qt:"
        python3 "$root/bench/callgrind_differences.py" "$work/pelmora-$mode" "$work/floor-$mode" 15
    done
fi
