#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Installs what is missing, builds Pelmora and starts it. With no display, it shows the
# calculator working on a virtual display instead.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

# shellcheck disable=SC2086
pelmora_install_packages $PELMORA_BUILD_PACKAGES $PELMORA_RUN_PACKAGES
pelmora_build

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$PELMORA_ROOT/build/default/app/pelmora"
fi
echo "No display here: running the sample calculation on a virtual display instead."
exec "$PELMORA_ROOT/scripts/demo.sh" "$PELMORA_ROOT/build/default/app/pelmora" \
    "$PELMORA_ROOT/build/screenshots/main-window.png"
