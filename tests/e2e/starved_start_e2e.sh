#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# The real binary started on a virtual display with too few file descriptors: with 7 the
# toolkit's event loop cannot make its pipes and the library stops the process with a signal,
# while the start-up output is still held; with 5 and 6 the platform plugins cannot even be
# listed. Each start ends with one line that names the system's error, and status 1.
# Usage: starved_start_e2e.sh PELMORA-BINARY
set -uo pipefail
binary=$1
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# The sanitizers' runtime opens files of its own, so the limit counts differently there.
if ldd "$binary" 2>/dev/null | grep -c libasan >/dev/null; then
    echo "skipped: a build with AddressSanitizer"
    exit 0
fi
for descriptors in 5 6 7; do
    err=$(prlimit --nofile="$descriptors" -- "$binary" 2>&1 >/dev/null)
    status=$?
    check_equal "with $descriptors file descriptors: status 1" 1 "$status"
    check_equal "with $descriptors file descriptors: one line naming the error" \
        "Pelmora: cannot start: Too many open files" "$err"
done
check_done
