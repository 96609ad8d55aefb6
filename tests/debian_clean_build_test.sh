#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Builds the Debian package as Debian's own builders do, and tests it as Debian's testers do, on
# a clean SUITE system (bookworm, trixie): a system of build-essential alone, to which
# `apt-get build-dep` adds what debian/control declares, and nothing else, so that a dependency
# missing from Build-Depends fails the build. The source package is the one scripts/package.sh
# makes from the committed HEAD; it is built as a user, not root, with the tests that need no
# display (unless DEB_BUILD_OPTIONS has nocheck). Then, in the same system, the built package
# is checked by lintian (every tag shown; any that no override explains fails) and by its
# autopkgtests (debian/tests, on the installed package), and on the host by hardening-check; at
# last it is installed on another clean system of the suite (tests/debian_install_test.sh).
# With --twice the package is built a second time, in another directory, as another user, with
# another umask, time zone, locale, host name and kernel version and without address space
# randomisation, and both builds' .deb files must be the same byte for byte.
# Runs as root: it makes the systems with mmdebstrap and mounts /proc, /dev and /sys into them.
# The clean systems and the downloaded packages are kept for the next run under PELMORA_CACHE
# (scripts/debian_chroot.sh). The build logs, the lintian and autopkgtest output and the
# packages are left in build/clean-SUITE/.
# Usage: debian_clean_build_test.sh SUITE [--twice]   PELMORA_KEEP_CHROOT=1 keeps the system.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
source "$PELMORA_ROOT/scripts/debian_chroot.sh"
source "$PELMORA_ROOT/scripts/package_checks.sh"

usage="usage: debian_clean_build_test.sh SUITE [--twice]"
suite=${1:?$usage}
twice=false
case ${2:-} in
"") ;;
--twice) twice=true ;;
*) echo "$usage" >&2; exit 2 ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    echo "debian_clean_build_test.sh must run as root: it makes Debian systems with mmdebstrap" \
        "and mounts /proc, /dev and /sys into them. Try: sudo bash $0 $*" >&2
    exit 1
fi
die() { echo "ERROR: $*" >&2; exit 1; }
pelmora_install_packages mmdebstrap devscripts binutils g++

passed=0
failed=0
pass() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }
leg_start=$SECONDS
step_start=$SECONDS
took() { echo "   $1 took $((SECONDS - step_start)) s"; step_start=$SECONDS; }

echo "== The source package of HEAD"
bash "$PELMORA_ROOT/scripts/package.sh" --source-only || die "could not make the source package"
results=$PELMORA_ROOT/build/clean-$suite
rm -rf "$results"
mkdir -p "$results"
cp "$PELMORA_ROOT"/build/package/pelmora_* "$results/"
dsc=$(cd "$results" && ls pelmora_*.dsc)
package_version=${dsc#pelmora_}
package_version=${package_version%.dsc}

echo "== A clean Debian $suite: build-essential, then apt-get build-dep"
debian_chroot_up "$suite" build-essential || die "could not make the system"
in_chroot apt-get update -qq || die "apt-get update failed in the system"
# The builders' user: not root, as the package declares (Rules-Requires-Root: no); a second one
# for the second build. Without a password; root reaches them with su (autopkgtest does).
for user in builder:1000 other:1001; do
    echo "${user%:*}:x:${user#*:}:${user#*:}::/home/${user%:*}:/bin/sh" >>"$chroot_dir/etc/passwd"
    echo "${user%:*}:x:${user#*:}:" >>"$chroot_dir/etc/group"
    echo "${user%:*}:*:20000:0:99999:7:::" >>"$chroot_dir/etc/shadow"
done
install -d -o 1000 -g 1000 "$chroot_dir/home/builder" "$chroot_dir/build"
install -d -o 1001 -g 1001 "$chroot_dir/home/other" "$chroot_dir/elsewhere"
cp "$results"/pelmora_* "$chroot_dir/build/"
chown 1000:1000 "$chroot_dir"/build/*
# Runs a command in the system as USER (a number), in a plain environment; NAME=VALUE words
# before the command add to it. The command in the array around_chroot, if any, runs the chroot.
around_chroot=()
as_user() {
    local user=$1 home
    shift
    home=$(awk -F: -v uid="$user" '$3 == uid { print $6 }' "$chroot_dir/etc/passwd")
    "${around_chroot[@]}" chroot --userspec="$user:$user" "$chroot_dir" /usr/bin/env -i \
        HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin "$@"
}
before=$(in_chroot dpkg-query -W -f='${Package}\n' | sort)
if in_chroot apt-get build-dep -y -q --no-install-recommends "/build/$dsc" \
    >"$results/build-dep.log" 2>&1; then
    added=$(comm -13 <(echo "$before") <(in_chroot dpkg-query -W -f='${Package}\n' | sort))
    echo "$added" >"$results/build-dep-packages.txt"
    pass "apt-get build-dep installs $(wc -l <<<"$added") packages for debian/control"
else
    tail -n 30 "$results/build-dep.log"
    die "apt-get build-dep could not install the Build-Depends"
fi
echo "   $(in_chroot sh -c '. /etc/os-release; echo "$PRETTY_NAME"'); $(in_chroot dpkg-query -W \
    -f='${Package} ${Version}, ' gcc qt6-base-dev cmake debhelper | sed 's/, $//')"
took "making the system and installing the Build-Depends"

# build USER DIRECTORY [NAME=VALUE... [COMMAND...]]: unpacks the source package in DIRECTORY and
# builds it there, in that environment, through that command (which runs its arguments).
build() {
    local user=$1 dir=$2 log
    shift 2
    log=$results/build-$user.log
    if as_user "$user" DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=2" "$@" sh -c '
        mkdir -p "$1" && cd "$1" && { [ "$1" = /build ] || cp /build/pelmora_* .; } &&
        dpkg-source -x "$2" pelmora >/dev/null &&
        cd pelmora && dpkg-buildpackage -us -uc' sh "$dir" "$dsc" >"$log" 2>&1; then
        pass "dpkg-buildpackage builds the package in $dir as user $user"
        grep -E '^[0-9]+% tests passed|tests failed out of' "$log" | sed 's/^/   /'
        return 0
    fi
    tail -n 40 "$log"
    fail "dpkg-buildpackage fails in $dir as user $user; the whole log is $log"
    return 1
}

echo "== dpkg-buildpackage, as a user"
build 1000 /build LANG=C.UTF-8 TZ=UTC || {
    echo "The clean Debian $suite build took $((SECONDS - leg_start)) s"
    echo "debian-clean-build: $passed passed, $failed failed"
    exit 1
}
took "the build"
architecture=$(in_chroot dpkg --print-architecture)
debs=(pelmora_"${package_version}_$architecture".deb pelmora-dbgsym_"${package_version}_$architecture".deb)
cp "$chroot_dir"/build/pelmora_"$package_version"* "$chroot_dir"/build/pelmora-dbgsym_* "$results/"

if $twice; then
    echo "== dpkg-buildpackage again: another directory, user, umask, time zone, locale, host name,"
    echo "   kernel version, and no address space randomisation"
    # Its own host name (a UTS namespace), a kernel that says it is 2.6, fixed addresses.
    around_chroot=(unshare --uts sh -c 'hostname pelmora-second-build &&
        exec setarch "$(uname -m)" --uname-2.6 --addr-no-randomize "$@"' sh)
    if build 1001 /elsewhere/a/longer/path LANG=C TZ=UTC-14 sh -c 'umask 002; exec "$@"' sh; then
        same=true
        for deb in "${debs[@]}"; do
            if ! cmp "$chroot_dir/build/$deb" "$chroot_dir/elsewhere/a/longer/path/$deb"; then
                same=false
                diff <(dpkg-deb -c "$chroot_dir/build/$deb") \
                    <(dpkg-deb -c "$chroot_dir/elsewhere/a/longer/path/$deb") | head -n 20
            fi
        done
        if $same; then
            pass "both builds give the same ${debs[*]}, byte for byte"
        else
            fail "the second build's .deb files differ from the first's"
        fi
    fi
    around_chroot=()
    took "the second build"
fi

echo "== lintian $package_version on Debian $suite"
in_chroot apt-get install -y -q --no-install-recommends lintian >"$results/lintian-install.log" 2>&1 ||
    die "could not install lintian"
echo "   $(in_chroot dpkg-query -W -f='lintian ${Version}' lintian)"
mapfile -t accepted < <(lintian_release_tags "$suite")
if LINTIAN="as_user 1000 lintian" lintian_check \
    "/build/pelmora_${package_version}_$architecture.changes" "${accepted[@]}" \
    2>&1 | tee "$results/lintian.txt"; then
    pass "lintian shows no tag that an override does not explain"
else
    fail "lintian shows tags that no override explains"
fi
took "lintian"

echo "== autopkgtest, against the built package installed in the system"
in_chroot apt-get install -y -q --no-install-recommends autopkgtest >"$results/autopkgtest-install.log" 2>&1 ||
    die "could not install autopkgtest"
if in_chroot autopkgtest --user=builder --summary-file=/build/autopkgtest-summary \
    --output-dir=/build/autopkgtest-out "/build/pelmora_${package_version}_$architecture.deb" \
    "/build/$dsc" -- null >"$results/autopkgtest.log" 2>&1; then
    pass "autopkgtest passes"
else
    tail -n 40 "$results/autopkgtest.log"
    fail "autopkgtest fails; the whole log is $results/autopkgtest.log"
fi
cp "$chroot_dir/build/autopkgtest-summary" "$results/" 2>/dev/null
sed 's/^/   /' "$results/autopkgtest-summary" 2>/dev/null
took "autopkgtest"
debian_chroot_down

echo "== hardening-check"
if hardening_check "$results/${debs[0]}"; then
    pass "every packaged program has every hardening feature"
else
    fail "a packaged program lacks a hardening feature"
fi

echo "== The package installed on another clean Debian $suite"
if bash "$PELMORA_ROOT/tests/debian_install_test.sh" --suite "$suite" "$results/${debs[0]}"; then
    pass "the install test passes"
else
    fail "the install test fails"
fi
took "the install test"

echo "The clean Debian $suite leg took $((SECONDS - leg_start)) s"
echo "debian-clean-build: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
