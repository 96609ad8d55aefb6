#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Start-up time and resident memory of pelmora beside its peers, each pair interleaved run by run
# (bench/startup/startup_bench.cpp): the same main window made of plain Qt widgets, and the GTK
# calculators galculator and GNOME Calculator, on a virtual display with no window manager; then
# pelmora and the plain Qt window again under openbox, timed to the map of the window manager's
# frame, as a user sees the window appear. Usage: bench/startup_peers.sh [RUNS]   (default 21)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-21}
source "$root/scripts/common.sh"
pelmora_install_packages xvfb openbox galculator gnome-calculator
cmake --build "$root/build/default" --target pelmora responsiveness_floor startup_bench >/dev/null
source "$root/scripts/xsession.sh"
xsession_start_display

# The GTK programs without a session bus or an accessibility bus of the desktop's: neither is
# there, and looking for them would be timed.
export NO_AT_BRIDGE=1 GDK_BACKEND=x11
unset DBUS_SESSION_BUS_ADDRESS
bench=$root/build/default/bench
pelmora=$root/build/default/app/pelmora
# The GTK calculators' complaints about the missing buses, their settings file and the
# currency rates they cannot download go to a file, shown only when a run fails.
messages=$XSESSION_RUNTIME_DIR/messages
for peer in "$bench/responsiveness_floor" galculator gnome-calculator; do
    echo "== pelmora against ${peer##*/}"
    "$bench/startup_bench" "$runs" "$pelmora" "$peer" 2>"$messages" || { tail "$messages" >&2; exit 1; }
done

openbox >/dev/null 2>&1 &
XSESSION_WM_PID=$!
xsession_retry 400 xsession_wm_running || { echo "the window manager did not start" >&2; exit 1; }
echo "== under openbox, to the frame's map: pelmora against the plain Qt window"
"$bench/startup_bench" "$runs" "$pelmora" "$bench/responsiveness_floor"

