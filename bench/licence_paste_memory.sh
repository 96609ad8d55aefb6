#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Resident memory after 10 MB of words (one paragraph) are pasted into the licence text, beside
# a bare QPlainTextEdit of the same size holding the same paste, each once idle again; and the
# licence opened and closed CYCLES times, its memory every 100 cycles. On a virtual display with
# a window manager. Usage: bench/licence_paste_memory.sh [CYCLES]   (default 1500)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cycles=${1:-1500}
cmake --build "$root/build/default" --target first_open_pelmora first_open_floor >/dev/null
source "$root/scripts/common.sh"
pelmora_install_packages xvfb openbox
source "$root/scripts/xsession.sh"
xsession_start
bench=$root/build/default/bench
echo "pelmora, the licence text:"
"$bench/first_open_pelmora" paste 2>/dev/null
echo "a bare QPlainTextEdit:"
"$bench/first_open_floor" paste 2>/dev/null
echo "pelmora, the licence opened and closed:"
"$bench/first_open_pelmora" cycles "$cycles" 2>/dev/null
