#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Shows Pelmora working on a virtual display: types 100, 15 and 8, presses "Calculate" and
# "Copy" as a user would, prints what the clipboard then holds, saves a screenshot and closes
# the window. Usage: demo.sh PELMORA-BINARY SCREENSHOT.png
set -euo pipefail
binary=$1
screenshot=$2
source "$(dirname "${BASH_SOURCE[0]}")/xsession.sh"
source "$(dirname "${BASH_SOURCE[0]}")/main_window.sh"
xsession_start

"$binary" &
pid=$!
window=$(xsession_find_window Pelmora 534 224)

main_window_calculate_and_copy "$window" 100 15 8

echo "The clipboard holds:"
xsession_wait_clipboard "Total"
echo
mkdir -p "$(dirname "$screenshot")"
import -window "$window" "$screenshot"
echo "Screenshot of the window: $screenshot"

xsession_close "$window"
status=0
xsession_wait_exit "$pid" || status=$?
echo "Pelmora ended with exit status $status."
exit "$status"
