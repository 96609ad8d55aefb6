# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# What the paste and idle benchmarks read of a running program: the clock in milliseconds, its
# resident memory, its processor time and its wakeups. Sourced, not run.

now_ms() { date +%s%3N; }
resident_mib() { awk '/^VmRSS:/ { printf "%d", $2 / 1024 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# Per cent of one core over three idle seconds.
idle_cpu() {
    local start end
    start=$(cpu_ticks "$1")
    sleep 3
    end=$(cpu_ticks "$1")
    awk -v used=$((end - start)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f %%", 100 * used / hz / 3 }'
}

# Every time each of the program's threads went to sleep of its own accord, one "thread count"
# a line: each such sleep ends in a wakeup (a timer, a message, a file descriptor).
thread_wakeups() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v id="${task##*/}" '/^voluntary_ctxt_switches:/ { print id, $2 }' "$task/status" 2>/dev/null
    done
}

# Wakeups a second summed over all threads, and per cent of one core, over the given idle
# seconds. A thread that starts meanwhile counts from 0; one that ends takes its count with it.
idle_wakeups_cpu() { # pid seconds
    local before start_cpu after end_cpu
    before=$(thread_wakeups "$1")
    start_cpu=$(cpu_ticks "$1")
    sleep "$2"
    after=$(thread_wakeups "$1")
    end_cpu=$(cpu_ticks "$1")
    awk -v used=$((end_cpu - start_cpu)) -v s="$2" -v hz="$(getconf CLK_TCK)" '
        FNR == NR { was[$1] = $2; next }
        { woke += $2 - was[$1] }
        END { printf "%.2f wakeups/s, CPU %.1f %%", woke / s, 100 * used / hz / s }' \
        <(echo "$before") <(echo "$after")
}
