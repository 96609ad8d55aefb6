#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# debian/rules builds a package only when debian/changelog's upstream version is CMake's project()
# version, bare or with one of Debian's usual suffixes (+ds for a repacked tarball, ~rc1 for a
# release candidate); anything else, a different version or a longer one, is refused. Skipped
# where debian/rules or dpkg's make snippets are missing (a tarball without debian/).
# Usage: debian_version_test.sh SOURCE_DIR
set -uo pipefail
source_dir=${1:?usage: debian_version_test.sh SOURCE_DIR}
cd "$source_dir" || exit 1
if [ ! -f debian/rules ] || [ ! -f /usr/share/dpkg/pkg-info.mk ]; then
    echo "SKIP: no debian/rules or no dpkg-dev"
    exit 77
fi

failures=0
# check CMAKE_VERSION CHANGELOG_UPSTREAM_VERSION ok|refused; a CMake version of "-" is the one that
# CMakeLists.txt's project() line gives, an empty one a project() line that could not be read.
check() {
    local cmake=$1 upstream=$2 expected=$3 actual output
    local args=(DEB_VERSION_UPSTREAM="$upstream")
    [ "$cmake" = - ] || args+=(CMAKE_VERSION="$cmake")
    if output=$(make -s -f debian/rules check-version "${args[@]}" 2>&1); then
        actual=ok
    else
        actual=refused
    fi
    if [ "$actual" != "$expected" ]; then
        echo "FAIL: CMake '$cmake', changelog $upstream: $actual, expected $expected ($output)"
        failures=$((failures + 1))
    fi
}

project=$(sed -n 's/^project(Pelmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
check - "$project" ok
check - "$project+ds" ok
check - "${project}1" refused
check 1.1.0 1.1.0 ok
check 1.1.0 1.1.0+ds ok
check 1.1.0 1.1.0+ds1 ok
check 1.2.0 1.2.0~rc1 ok
check 1.2.0 1.2.0~rc1+ds ok
check 1.1.0 1.1.0+git20261212.5f6e3ef ok
check 1.1.0 1.1.1 refused
check 1.1.0 1.1 refused
check 1.1.0 1.1.0.1 refused
check 1.1.0 1.1.00 refused
check 1.1.0 1.1.0-rc1 refused
check 1.1.0 01.1.0 refused
check "" "" refused
check "" +ds refused

if [ "$failures" -gt 0 ]; then
    echo "$failures version checks failed"
    exit 1
fi
echo "PASS"
