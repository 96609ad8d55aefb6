# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# What the paste and idle benchmarks read of a running program: the clock in milliseconds, its
# resident memory, its processor time and its wakeups. Sourced, not run.

now_ms() { date +%s%3N; }
resident_mib() { awk '/^VmRSS:/ { printf "%d", $2 / 1024 }' "/proc/$1/status"; }
# User and system time in clock ticks; the fields are counted after the name, which may hold
# spaces and parentheses.
cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"; }

# Per cent of one core over three idle seconds.
idle_cpu() {
    local start end
    start=$(cpu_ticks "$1")
    sleep 3
    end=$(cpu_ticks "$1")
    awk -v used=$((end - start)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f %%", 100 * used / hz / 3 }'
}

# Every context switch of each of the program's threads, one "thread count name" a line: a
# thread that sleeps of its own accord ends its sleep in a wakeup (a timer, a message, a file
# descriptor), and one that is put aside for another runs again; both are work the program does
# while it should be idle.
thread_wakeups() {
    local task
    for task in /proc/"$1"/task/*; do
        awk -v id="${task##*/}" -v name="$(tr ' ' _ <"$task/comm" 2>/dev/null)" \
            '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { print id, n, name }' \
            "$task/status" 2>/dev/null || true
    done
}

# Wakeups a second summed over all threads, and per cent of one core, over the given idle
# seconds; with "threads" after them, also each thread that woke, by name. A thread that starts
# meanwhile counts from 0; one that ends takes its count with it.
idle_wakeups_cpu() { # pid seconds [threads]
    local before start_cpu after end_cpu
    before=$(thread_wakeups "$1")
    start_cpu=$(cpu_ticks "$1")
    sleep "$2"
    after=$(thread_wakeups "$1")
    end_cpu=$(cpu_ticks "$1")
    awk -v used=$((end_cpu - start_cpu)) -v s="$2" -v hz="$(getconf CLK_TCK)" -v by="${3:-}" '
        FNR == NR { was[$1] = $2; next }
        { n = $2 - was[$1]; woke += n; if (n > 0) who = who sprintf(" %s %.2f/s", $3, n / s) }
        END {
            printf "%.2f wakeups/s, CPU %.2f %%", woke / s, 100 * used / hz / s
            if (by == "threads") printf "  (%s )", who
        }' <(echo "$before") <(echo "$after")
}
