#!/usr/bin/env bash
# Start-up time and resident memory of pelmora against the floor (a bare Qt window), on a
# virtual display with no window manager; then against the same bare window showing one word,
# which is what any window with text costs. Usage: bench/startup.sh [RUNS]   (default 21)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-21}
cmake --build "$root/build/default" --target pelmora startup_floor_window startup_text_floor_window startup_bench >/dev/null

runtime_dir=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime_dir
Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$runtime_dir/display" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$runtime_dir"' EXIT
until [ -s "$runtime_dir/display" ]; do sleep 0.05; done
export DISPLAY=":$(head -n 1 "$runtime_dir/display")"

bench=$root/build/default/bench
echo "== pelmora against the floor, a bare Qt window"
"$bench/startup_bench" "$runs" "$root/build/default/app/pelmora" "$bench/startup_floor_window"
echo "== pelmora against the same window with one word of text"
"$bench/startup_bench" "$runs" "$root/build/default/app/pelmora" "$bench/startup_text_floor_window"
