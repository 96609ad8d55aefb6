#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# End-to-end responsiveness against a floor of plain Qt widgets, on a virtual X display with no
# window manager: XTest clicks in, the first rectangle the X server sees drawn (or the clipboard's
# new owner) out; both programs round by round (bench/endtoend/responsiveness_driver.cpp says
# what each round times). Usage: bench/responsiveness_endtoend.sh [ROUNDS]   (default 25)
# PELMORA_BINARY and RESPONSIVENESS_BENCH_DIR name binaries already built (the CI's smoke run).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
rounds=${1:-25}
source "$root/scripts/common.sh"
pelmora_install_packages xvfb libxcb-xtest0-dev libxcb-damage0-dev libxcb-xfixes0-dev
bench=${RESPONSIVENESS_BENCH_DIR:-$root/build/default/bench}
binary=${PELMORA_BINARY:-$root/build/default/app/pelmora}
if [ -z "${RESPONSIVENESS_BENCH_DIR:-}" ]; then
    # Configured again, so that the driver is built once its headers are installed.
    (cd "$root" && cmake --preset default >/dev/null)
    cmake --build "$root/build/default" --target pelmora responsiveness_floor responsiveness_driver >/dev/null
fi

source "$root/scripts/xsession.sh"
xsession_start_display
"$bench/responsiveness_driver" "$rounds" "$binary" "$bench/responsiveness_floor"
