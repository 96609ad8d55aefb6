#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Builds the Debian package of this repository's committed HEAD with Debian's own tools, then
# checks it with lintian and hardening-check. Everything lands in build/package/:
# pelmora_VERSION_ARCH.deb, its debug symbols (pelmora-dbgsym_*.deb), the source package (.dsc,
# .orig.tar.xz, .debian.tar.xz) and the .changes and .buildinfo files.
#
# The upstream tarball is `git archive` of the commit, less debian/: what is not committed is not
# in it. A work tree with uncommitted changes or new files is refused, unless --uncommitted asks
# for a package of the files as they are now (for trying a change; such a package is no release,
# and the script says so).
# Fails if lintian shows any tag (every level, pedantic and experimental included) that
# debian/*lintian-overrides does not explain, or if a binary lacks a hardening feature.
# Usage: package.sh [--uncommitted] [--source-only]
#        --source-only makes the source package alone, without building or installing anything
#        but dpkg-dev (tests/debian_clean_build_test.sh builds it on a clean system).
#        DEB_BUILD_OPTIONS is honoured (nocheck skips the tests); parallel=2 unless it says otherwise.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$PELMORA_ROOT/scripts/package_checks.sh"
cd "$PELMORA_ROOT"

uncommitted=false
source_only=false
for argument in "$@"; do
    case $argument in
    --uncommitted) uncommitted=true ;;
    --source-only) source_only=true ;;
    *) echo "usage: package.sh [--uncommitted] [--source-only]" >&2; exit 2 ;;
    esac
done

if $source_only; then
    pelmora_install_packages dpkg-dev git xz-utils
else
    pelmora_install_packages dpkg-dev debhelper lintian devscripts git xz-utils
fi

# The upstream part of the changelog's version (1.1.0 of 1.1.0-1) and CMake's project() version
# are one version written twice; debian/rules refuses a build where they differ, and so does
# this script, before the copying and compiling. The changelog's may add a suffix such as +ds or
# ~rc1 (debian/rules has the same rule, tests/debian_version_test.sh tests it).
package_version=$(dpkg-parsechangelog -S Version)
upstream_version=${package_version%-*}
cmake_version=$(sed -n 's/^project(Pelmora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
if [ -z "$cmake_version" ] || { [ "$upstream_version" != "$cmake_version" ] &&
    [[ $upstream_version != "$cmake_version"[~+]* ]]; }; then
    echo "debian/changelog is at $upstream_version ($package_version), CMakeLists.txt's project() at ${cmake_version:-?}" >&2
    exit 1
fi

# The package is made from a commit, so that the same commit always gives the same package and
# nothing that was never committed can slip into it.
if ! git rev-parse --verify -q HEAD >/dev/null; then
    echo "package.sh builds from a git clone of Pelmora with at least one commit" >&2
    exit 1
fi
commit=$(git rev-parse HEAD)
changes=$(git status --porcelain --untracked-files=normal -- . ':(exclude)build')
if [ -n "$changes" ] && ! $uncommitted; then
    echo "The work tree has changes that are not committed:" >&2
    echo "$changes" | head -n 20 >&2
    echo "Commit them, or build a package of the files as they are with --uncommitted." >&2
    exit 1
fi

# dpkg-buildpackage writes its results beside the source directory, so the build runs in
# build/package/pelmora-VERSION, made from the upstream tarball and debian/.
out=$PELMORA_ROOT/build/package
source_dir=$out/pelmora-$upstream_version
orig=$out/pelmora_$upstream_version.orig.tar.xz
rm -rf "$out"
mkdir -p "$out"

# The version carries a Debian revision (1.1.0-1), so that a packaging fix can be released as
# 1.1.0-2 without a new program version; a revision makes the package non-native, hence source
# format 3.0 (quilt) and an upstream tarball, of the project's files less debian/. git archive
# gives each file the commit's time and a fixed owner, so the same commit gives the same tarball.
if [ -n "$changes" ]; then
    echo "WARNING: packaging the work tree as it is, with changes that are not committed (on top" \
        "of ${commit:0:12}): this package is no release and cannot be made again." >&2
    mkdir -p "$source_dir"
    # Tracked and new files as they are now; a deleted file stays deleted.
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
        tar --null -T - -cf - | tar -xf - -C "$source_dir"
    changelog_date=$(dpkg-parsechangelog -S Timestamp)
    tar --sort=name --mtime="@$changelog_date" --owner=0 --group=0 --numeric-owner \
        --exclude="pelmora-$upstream_version/debian" -C "$out" \
        -cf - "pelmora-$upstream_version" | xz -6 -T1 >"$orig"
else
    # A release tag names the commit whose tarball is the release's; the package of a later
    # commit with the same version is not that release, and says so.
    tag=v$upstream_version
    if git rev-parse -q --verify "refs/tags/$tag" >/dev/null &&
        ! git diff --quiet "$tag" "$commit" -- . ':(exclude)debian'; then
        echo "WARNING: $tag is released, and ${commit:0:12} changes the program since:" \
            "this tarball is not the one of $tag" >&2
    fi
    echo "Upstream tarball: git archive of ${commit:0:12} ($(git log -1 --format=%cs "$commit"))"
    archive() { git -c tar.umask=0022 archive --prefix="pelmora-$upstream_version/" "$commit" "$@"; }
    archive -- . ':(exclude)debian' | xz -6 -T1 >"$orig"
    tar -xJf "$orig" -C "$out"
    archive -- debian | tar -xf - -C "$out"
fi

if $source_only; then
    (cd "$out" && dpkg-source -b "pelmora-$upstream_version" >/dev/null)
    rm -rf "$source_dir"
    echo "Source package: $out/pelmora_$package_version.dsc"
    exit 0
fi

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
mapfile -t accepted < <(. /etc/os-release && lintian_release_tags "${VERSION_CODENAME:-}")
lintian_check "$out/pelmora_${package_version}_$architecture.changes" "${accepted[@]}"
echo "== hardening-check"
hardening_check "$deb"
echo "Package: $deb ($(du -k "$deb" | cut -f1) KiB)"
