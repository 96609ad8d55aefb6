#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Start-up time and resident memory of pelmora against the floor (a bare Qt window), on a
# virtual display with no window manager; then against the same bare window showing one word,
# which is what any window with text costs. Usage: bench/startup.sh [RUNS]   (default 21)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-21}
cmake --build "$root/build/default" --target pelmora startup_floor_window startup_text_floor_window startup_bench >/dev/null

source "$root/scripts/xsession.sh"
xsession_start_display

bench=$root/build/default/bench
echo "== pelmora against the floor, a bare Qt window"
"$bench/startup_bench" "$runs" "$root/build/default/app/pelmora" "$bench/startup_floor_window"
echo "== pelmora against the same window with one word of text"
"$bench/startup_bench" "$runs" "$root/build/default/app/pelmora" "$bench/startup_text_floor_window"
