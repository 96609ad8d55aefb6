#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Fails when a C++ source differs from what clang-format makes of it under .clang-format, and
# shows the differences. With --fix, formats the sources in place instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    clang-format -i "${sources[@]}"
    exit 0
fi
status=0
for file in "${sources[@]}"; do
    if ! clang-format --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" - ; then
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "every C++ source is formatted as .clang-format says" ||
    echo "run: bash scripts/check-format.sh --fix" >&2
exit "$status"
