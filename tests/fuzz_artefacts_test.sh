#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# The sources hold no fuzzer artefacts, git ignores new ones wherever libFuzzer leaves them, and
# the CI's fuzz runs save them in the build tree.
# Usage: fuzz_artefacts_test.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: fuzz_artefacts_test.sh SOURCE_DIR}
cd "$source_dir" || exit 1
# Only a clone of the project says what git would commit; a copy inside some other work tree
# (a packaging repository, the package build's copy under build/) does not.
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" != "$(pwd -P)" ]; then
    echo "SKIP: $source_dir is not the top of a git work tree"
    exit 77
fi

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The names libFuzzer gives what it saves: the kind, a dash, the input's SHA-1.
kinds=(crash leak timeout oom slow-unit)
sha=da39a3ee5e6b4b0d3255bfef95601890afd80709

for kind in "${kinds[@]}"; do
    tracked=$(git ls-files -- ":(glob)$kind-*" ":(glob)**/$kind-*")
    [ -z "$tracked" ] || fail "fuzzer artefacts are committed: $tracked"
    for path in "$kind-$sha" "fuzz/$kind-$sha" "build/fuzz/$kind-$sha"; do
        git check-ignore -q --no-index "$path" || fail "git would not ignore $path"
    done
done

# Every fuzz run in the CI names where its artefacts go, and that lies in the build tree.
runs=$(grep -c '_fuzz"' .ci/run)
prefixed=$(grep -c -- '-artifact_prefix="\$artifacts"' .ci/run)
[ "$runs" -ge 1 ] && [ "$runs" -eq "$prefixed" ] ||
    fail ".ci/run starts $runs fuzzers but gives $prefixed of them an artifact prefix"
grep -q '^ *artifacts="\$PWD/build/' .ci/run || fail ".ci/run's artifact prefix is not in build/"

[ "$failures" -eq 0 ] && echo "PASS" || exit 1
