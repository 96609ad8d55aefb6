#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# The continuous integration's guard on start-up work: fails when pelmora's instructions until
# it is idle, counted by callgrind against the one-word window (bench/startup_instructions.sh),
# grow more than 5 % above the ratio reached, 1.146. Instruction counts do not depend on the
# machine's load, so the guard does not either.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
readonly kLimit=1.203 # 1.146 and 5 %

pelmora_install_packages valgrind xvfb xdotool
pelmora_build >/dev/null
bash "$PELMORA_ROOT/bench/startup_instructions.sh" --limit "$kLimit"
