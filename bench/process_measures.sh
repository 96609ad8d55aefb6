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

# Every time one of the program's threads went to sleep of its own accord, summed over all its
# threads: each such sleep ends in a wakeup (a timer, a message, a file descriptor).
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches:/ { n += $2 } END { print n + 0 }'; }

# Wakeups a second over all threads, and per cent of one core, over the given idle seconds.
idle_wakeups_cpu() { # pid seconds
    local start_wakeups start_cpu end_wakeups end_cpu
    start_wakeups=$(wakeups "$1")
    start_cpu=$(cpu_ticks "$1")
    sleep "$2"
    end_wakeups=$(wakeups "$1")
    end_cpu=$(cpu_ticks "$1")
    awk -v w=$((end_wakeups - start_wakeups)) -v used=$((end_cpu - start_cpu)) -v s="$2" \
        -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f wakeups/s, CPU %.1f %%", w / s, 100 * used / hz / s }'
}
