#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Builds and tests Pelmora as a new user would on a clean Debian system made for the purpose
# (SUITE, such as trixie for Debian 13): from a clone of this repository's committed HEAD, the
# README's test command (scripts/test.sh, which installs what it needs, builds with GCC and
# runs every test) with warnings as errors; then a build with Clang, which must give no warning
# either. The Debian package is built and tested on a system of its own, which holds only its
# Build-Depends (tests/debian_clean_build_test.sh): this one has all that the test command
# installs.
# Runs as root: it makes the systems with mmdebstrap and mounts /proc, /dev and /sys into them.
# The systems, the downloaded packages and the compiler cache are kept for the next run under
# PELMORA_CACHE (scripts/debian_chroot.sh).
# Usage: debian_build_test.sh SUITE        PELMORA_KEEP_CHROOT=1 keeps the build system.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
source "$PELMORA_ROOT/scripts/debian_chroot.sh"

suite=${1:?usage: debian_build_test.sh SUITE, such as trixie}
if [ "$(id -u)" -ne 0 ]; then
    echo "debian_build_test.sh must run as root: it makes a Debian system with mmdebstrap" \
        "and mounts /proc, /dev and /sys into it. Try: sudo bash $0 $*" >&2
    exit 1
fi
pelmora_install_packages mmdebstrap

# What a developer starts from: a compiler toolchain and git (the README's premise); and ccache,
# whose cache outlives the system.
echo "== A clean Debian $suite with a compiler toolchain"
start=$SECONDS
debian_chroot_up "$suite" build-essential,cmake,ninja-build,git,ca-certificates,sudo
in_chroot apt-get update -qq
in_chroot apt-get install -y -qq --no-install-recommends ccache >/dev/null
mkdir -p "$PELMORA_CACHE/ccache/$suite"
debian_chroot_mount /root/.cache/ccache --bind "$PELMORA_CACHE/ccache/$suite"
git clone --quiet --no-hardlinks "$PELMORA_ROOT" "$chroot_dir/src"
echo "   ready in $((SECONDS - start)) s: $chroot_dir; $(in_chroot sh -c '. /etc/os-release; echo "$PRETTY_NAME"')"

# Each step in the system, from the clone, with warnings as errors as CI builds have them.
in_clone() {
    in_chroot CI=true CCACHE_BASEDIR=/src CCACHE_NOHASHDIR=1 CMAKE_CXX_COMPILER_LAUNCHER=ccache \
        sh -c 'cd /src && "$@"' sh "$@"
}

echo "== bash scripts/test.sh"
start=$SECONDS
in_clone bash scripts/test.sh
echo "   the test command took $((SECONDS - start)) s"
in_chroot sh -c 'dpkg-query -W -f="   \${Package} \${Version}\n" g++ clang qt6-base-dev qt6-svg-dev | sed "s/:amd64//"'

echo "== The same tree built with Clang"
start=$SECONDS
in_clone cmake -S . -B build/clang -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
in_clone cmake --build build/clang
echo "   the Clang build took $((SECONDS - start)) s"

echo "The Debian $suite leg took $SECONDS s"
