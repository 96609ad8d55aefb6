# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# What the paste benchmarks read of a running program: the clock in milliseconds, its resident
# memory and its processor time. Sourced, not run.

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
