#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Runs a command on a virtual X display of its own, through Qt's xcb platform, for in-process
# tests that need what only a real display gives (Qt's GTK platform theme reads the GTK theme
# through one). The display goes when the command ends; the command's status is the script's.
# Usage: on_virtual_display.sh COMMAND [ARGUMENT...]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/xsession.sh"
xsession_start_display || exit 1
export QT_QPA_PLATFORM=xcb
"$@"
