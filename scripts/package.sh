#!/usr/bin/env bash
# Builds the Debian package of this tree with Debian's own tools, then checks it with lintian.
# Everything lands in build/package/: pelmora_VERSION_ARCH.deb, its debug symbols
# (pelmora-dbgsym_*.deb), the source package (.dsc, .orig.tar.xz, .debian.tar.xz) and the
# .changes and .buildinfo files. Fails if lintian reports an error or a warning.
# Usage: package.sh            (DEB_BUILD_OPTIONS is honoured; parallel=2 unless it says otherwise)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
cd "$PELMORA_ROOT"

pelmora_install_packages dpkg-dev debhelper lintian devscripts

# The upstream part of the changelog's version (1.1.0 of 1.1.0-1) and CMake's project() version
# are one version written twice; debian/rules refuses a build where they differ, and so does
# this script, before the copying and compiling.
package_version=$(dpkg-parsechangelog -S Version)
upstream_version=${package_version%-*}
cmake_version=$(sed -n 's/^project(Pelmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ "$upstream_version" != "$cmake_version" ]; then
    echo "debian/changelog is at $upstream_version ($package_version), CMakeLists.txt's project() at ${cmake_version:-?}" >&2
    exit 1
fi

# The build runs in a copy of the tree under build/package, because dpkg-buildpackage writes its
# results beside the source directory, and the copy holds only the project's own files: no
# earlier build directory, no editor files.
out=$PELMORA_ROOT/build/package
source_dir=$out/pelmora-$upstream_version
rm -rf "$out"
mkdir -p "$source_dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Tracked and new files as they are now, committed or not; a deleted file stays deleted.
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | tar -xf - -C "$source_dir"
else
    tar --exclude=./build --exclude='./obj-*' -cf - . | tar -xf - -C "$source_dir"
fi

# The version carries a Debian revision (1.1.0-1), so that a packaging fix can be released as
# 1.1.0-2 without a new program version; a revision makes the package non-native, hence source
# format 3.0 (quilt) and an upstream tarball, made here from the same files less debian/.
# Fixed owner, order and times make it the same for the same files.
changelog_date=$(dpkg-parsechangelog -S Timestamp)
tar --sort=name --mtime="@$changelog_date" --owner=0 --group=0 --numeric-owner \
    --exclude="pelmora-$upstream_version/debian" -C "$out" \
    -cJf "$out/pelmora_$upstream_version.orig.tar.xz" "pelmora-$upstream_version"

cd "$source_dir"
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y -qq --no-install-recommends . >/dev/null
fi
case " ${DEB_BUILD_OPTIONS:-} " in
*" parallel="*) ;;
*) export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=2" ;;
esac
# The compiler's command lines fill screens: the log is kept, and shown in part on failure.
log=$out/build.log
echo "Building the package in $source_dir (log: $log)"
if ! dpkg-buildpackage -us -uc >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "dpkg-buildpackage failed; the whole log is $log, the tree is left in $source_dir" >&2
    exit 1
fi
cd "$out"
rm -rf "$source_dir"

architecture=$(dpkg-architecture -q DEB_HOST_ARCH)
deb=$out/pelmora_${package_version}_$architecture.deb
echo "== lintian"
lintian --display-info --fail-on error,warning \
    "$out/pelmora_${package_version}_$architecture.changes"
# Every hardening the compiler and linker offer, control-flow and stack-clash protection
# included: hardening-check reads them from the packaged binaries. A program is marked as
# control-flow protected only when the C library's start files are too (neither Debian 12's nor
# Debian 13's are), so that mark is required only where a trivial program built with the flag
# gets it.
echo "== hardening-check"
unpacked=$(mktemp -d)
dpkg-deb -x "$deb" "$unpacked"
report=$(hardening-check "$unpacked"/usr/bin/* 2>&1) || true
echo 'int main() { return 0; }' >"$unpacked/probe.cpp"
if g++ -fcf-protection "$unpacked/probe.cpp" -o "$unpacked/probe" 2>/dev/null &&
    readelf -n "$unpacked/probe" | grep -q 'x86 feature: IBT, SHSTK'; then
    missing=$(grep ': no' <<<"$report" || true)
else
    missing=$(grep ': no' <<<"$report" | grep -v 'Control flow integrity' || true)
    report+=$'\n(control-flow protection cannot be marked with these start files)'
fi
rm -rf "$unpacked"
# Branch protection is ARM's (-mbranch-protection); newer hardening-check reports it on every
# architecture.
[ "$(dpkg --print-architecture)" = arm64 ] ||
    missing=$(grep -v 'Branch Protection' <<<"$missing" || true)
echo "$report"
if [ -n "$missing" ]; then
    echo "a packaged binary lacks a hardening feature" >&2
    exit 1
fi
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB)"
