#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Installs what is missing, builds Pelmora and runs the whole test suite.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# shellcheck disable=SC2086
pelmora_install_packages $PELMORA_BUILD_PACKAGES $PELMORA_RUN_PACKAGES $PELMORA_TEST_PACKAGES
pelmora_build
ctest --preset default -j2 "$@"
