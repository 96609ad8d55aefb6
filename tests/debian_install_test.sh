#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Installs the Debian package on a clean Debian system made for the purpose (Debian 12,
# bookworm, unless --suite names another, such as trixie for Debian 13), as a user's apt would,
# and checks it there: every library the programs and Qt's X11 and Wayland platforms load is
# pulled in by the package's dependencies alone; pelmora-bill prints its five lines; the desktop
# entry starts a window on a virtual display; the manual pages open with man; the entry and the
# AppStream metadata pass their validators in place; and a purge leaves no trace of it, neither
# on the clean system (compared path by path) nor once the test tools are installed.
# Every check runs; the test fails if any did. It takes a minute and a half on the 2-core
# development machine, most of it making the system and downloading from Debian's mirrors; the
# system and the downloads are cached for the day (scripts/debian_chroot.sh).
# Runs as root: it makes the system with mmdebstrap, mounts /proc and /dev into it and runs
# apt-get there.
# Usage: debian_install_test.sh [--suite SUITE] [PACKAGE.deb]
#        (default: the one in build/package/, which must be built for that suite)
#        PELMORA_KEEP_CHROOT=1 keeps the system for a look afterwards; its path is printed.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
source "$PELMORA_ROOT/scripts/debian_chroot.sh"

if [ "$(id -u)" -ne 0 ]; then
    echo "debian_install_test.sh must run as root: it makes a Debian system with mmdebstrap," \
        "mounts /proc and /dev into it and installs packages there. Try: sudo bash $0 $*" >&2
    exit 1
fi
die() { echo "ERROR: $*" >&2; exit 1; }

suite=bookworm
if [ "${1:-}" = --suite ]; then
    suite=${2:?--suite needs a Debian suite, such as bookworm or trixie}
    shift 2
fi
deb=${1:-}
if [ -z "$deb" ]; then
    shopt -s nullglob
    debs=("$PELMORA_ROOT"/build/package/pelmora_*_"$(dpkg --print-architecture)".deb)
    shopt -u nullglob
    [ ${#debs[@]} -eq 1 ] ||
        die "expected one package in build/package/, found ${#debs[@]}: run scripts/package.sh first, or name the .deb"
    deb=${debs[0]}
fi
[ -f "$deb" ] || die "no such package: $deb"
deb=$(cd "$(dirname "$deb")" && pwd)/$(basename "$deb")
# The upstream part of the version, e.g. 1.1.0 of 1.1.0-1, less a suffix such as +ds or ~rc1,
# which the program's own version does not carry.
package_version=$(dpkg-deb -f "$deb" Version)
upstream_version=${package_version%-*}
upstream_version=${upstream_version%%[~+]*}

pelmora_install_packages mmdebstrap

passed=0
failed=0
pass() { echo "ok: $*"; passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; failed=$((failed + 1)); }

echo "== A clean Debian $suite"
debian_chroot_up "$suite" "" || die "could not make the system"
echo "   in $chroot_dir"

# Every path but the mounted and the ever-changing ones (logs, apt's lists and caches, /tmp).
snapshot() {
    in_chroot find / -xdev \( -path /proc -o -path /dev -o -path /tmp -o -path /var/log \
        -o -path /var/cache -o -path /var/lib/apt -o -path '/var/lib/dpkg/*-old' \) -prune \
        -o -print | LC_ALL=C sort
}

# After a purge: dpkg keeps no record of the package, and of the paths it listed none is left
# unless it was there before the package came (BASELINE, a snapshot) or another installed
# package owns it too (a shared directory such as /usr/share/man/man1).
check_purged() {
    local listed=$1 baseline=$2 status records path left=()
    status=$(in_chroot dpkg-query -W -f='${db:Status-Abbrev}' pelmora 2>/dev/null)
    records=$(cd "$chroot_dir/var/lib/dpkg/info" && ls pelmora.* pelmora:* 2>/dev/null)
    case "$status" in
    "" | pn*)
        if [ -z "$records" ]; then pass "dpkg has forgotten pelmora"
        else fail "dpkg keeps records of pelmora: $records"; fi ;;
    *) fail "dpkg still knows pelmora after the purge, as '$status'" ;;
    esac
    while IFS= read -r path; do
        [ -e "$chroot_dir$path" ] || [ -L "$chroot_dir$path" ] || continue
        grep -qxF -- "$path" <<<"$baseline" && continue
        in_chroot dpkg-query -S "$path" >/dev/null 2>&1 && continue
        left+=("$path")
    done <<<"$listed"
    if [ ${#left[@]} -eq 0 ]; then
        pass "none of the $(wc -l <<<"$listed") paths the package installed is left"
    else
        fail "the purge left: ${left[*]}"
    fi
}
purge_pelmora() {
    in_chroot apt-get purge -y -q "$@" pelmora >"$chroot_dir/tmp/purge.log" 2>&1 || {
        tail -n 30 "$chroot_dir/tmp/purge.log"
        die "apt-get purge $* pelmora failed"
    }
}

in_chroot apt-get update -qq || die "apt-get update failed in the system"
before_install=$(snapshot)
installed_packages() { in_chroot dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | LC_ALL=C sort; }
before_packages=$(installed_packages)

echo "== apt-get install ./$(basename "$deb")"
cp "$deb" "$chroot_dir/tmp/"
# Without the recommended packages: the dependencies alone must make the programs work.
install_pelmora() {
    in_chroot apt-get install -y -q --no-install-recommends "/tmp/$(basename "$deb")" \
        >"$chroot_dir/tmp/install.log" 2>&1 || {
        tail -n 30 "$chroot_dir/tmp/install.log"
        die "apt-get could not install the package"
    }
}
install_pelmora
pass "apt-get installs the package and $(grep -c '^Setting up' "$chroot_dir/tmp/install.log") packages in all"

# xdg-open opens the About window's addresses; the calculator works without it, so the
# package recommends it and does not depend on it.
if dpkg-deb -f "$deb" Recommends | tr ',' '\n' | grep -qx ' *xdg-utils *'; then
    pass "the package recommends xdg-utils"
else
    fail "the package does not recommend xdg-utils: Recommends: $(dpkg-deb -f "$deb" Recommends)"
fi

# Before anything else is installed, so that no test tool can bring in a missing library. Qt
# loads its platform plugin at run time: no link of the programs names it.
loaded_files=(/usr/bin/pelmora /usr/bin/pelmora-bill)
for plugin in libqxcb.so libqwayland-generic.so; do
    path=$(in_chroot find /usr/lib -path "*/qt6/plugins/platforms/$plugin" | head -n 1)
    if [ -n "$path" ]; then
        loaded_files+=("$path")
    else
        fail "Qt's platform plugin $plugin is not installed"
    fi
done
for file in "${loaded_files[@]}"; do
    missing=$(in_chroot ldd "$file" 2>&1 | grep 'not found')
    if [ -z "$missing" ]; then pass "every library of $file is installed"
    else fail "$file misses libraries: $missing"; fi
done

expected=$'Price   $100.00\nTip     $15.00\nTax     $8.00\n===============\nTotal   $123.00\n'
if in_chroot pelmora-bill 100 15 8 >"$chroot_dir/tmp/bill.out" 2>&1 &&
    cmp -s "$chroot_dir/tmp/bill.out" <(printf '%s' "$expected"); then
    pass "pelmora-bill 100 15 8 prints the five lines"
else
    fail "pelmora-bill 100 15 8 prints:"
    cat "$chroot_dir/tmp/bill.out"
fi
reported=$(in_chroot pelmora-bill --version)
if [ "$reported" = "pelmora-bill $upstream_version" ]; then
    pass "pelmora-bill reports the package's version, $upstream_version"
else
    fail "the package is version $package_version, pelmora-bill says: $reported"
fi

echo "== apt-get purge --autoremove pelmora, on the system as it was"
# The package goes with the dependencies it brought, all purged; nothing else has touched the
# system since the snapshot, so whatever is added or missing now is the package's doing,
# whether dpkg listed it or a maintainer script made it.
listed=$(in_chroot dpkg -L pelmora | grep -v '^/\.$')
purge_pelmora --autoremove
check_purged "$listed" "$before_install"
# Apt's autoremove keeps a package that one of the clean system's packages recommends or suggests
# (on Debian 13 the C library recommends libidn2-0, which the dependencies bring): its files are
# apt's choice, not the package's trace.
kept_files=""
kept=$before_packages
for pass_ in 1 2 3; do
    for package in $(comm -13 <(LC_ALL=C sort <<<"$kept") <(installed_packages)); do
        # Recommended or suggested by the clean system, or needed by a package apt keeps.
        if in_chroot apt-cache rdepends --installed --no-conflicts --no-breaks --no-replaces \
            --no-enhances "$package" | tail -n +3 | tr -d ' |' | grep -qxF -f <(echo "$kept"); then
            echo "   apt keeps $package (pass $pass_)"
            kept+=$'\n'$package
            kept_files+=$(in_chroot dpkg -L "$package")$'\n'
            kept_files+=$(in_chroot sh -c "ls -d /var/lib/dpkg/info/$package.* /var/lib/dpkg/info/$package:* 2>/dev/null")$'\n'
        fi
    done
done
changes=$(diff <(echo "$before_install") <(snapshot) | grep '^[<>]' |
    grep -vxF -f <(sed -n 's|^/|> /|p' <<<"$kept_files"))
if [ -z "$changes" ]; then
    pass "installing and purging leaves the clean system as it was"
else
    fail "installing and purging changes the clean system (< gone, > new):"
    echo "$changes"
fi

echo "== apt-get install again, then the test tools: a virtual display, man, the validators"
install_pelmora
in_chroot apt-get install -y -q --no-install-recommends xvfb xauth xdotool x11-utils x11-apps \
    man-db desktop-file-utils appstream >"$chroot_dir/tmp/tools.log" 2>&1 || {
    tail -n 30 "$chroot_dir/tmp/tools.log"
    die "apt-get could not install the test tools"
}

id=example.morvayne.Pelmora
desktop=/usr/share/applications/$id.desktop
metainfo=/usr/share/metainfo/$id.metainfo.xml
if output=$(in_chroot desktop-file-validate "$desktop" 2>&1) && [ -z "$output" ]; then
    pass "desktop-file-validate accepts $desktop"
else
    fail "desktop-file-validate rejects $desktop: $output"
fi
if output=$(in_chroot appstreamcli validate --no-net "$metainfo" 2>&1); then
    pass "appstreamcli validate accepts $metainfo"
else
    fail "appstreamcli validate rejects $metainfo: $output"
fi

summaries=("pelmora:work out the tip, the tax and the total of a bill in a window"
    "pelmora-bill:print the tip, the tax and the total of a bill")
for entry in "${summaries[@]}"; do
    page=${entry%%:*}
    shown=$(in_chroot env MANWIDTH=100 man -P cat "$page" 2>&1)
    if grep -q "^${page^^}(1)" <<<"$shown" && grep -qF "${entry#*:}" <<<"$shown"; then
        pass "man $page shows the manual page"
    else
        fail "man $page shows: $(head -n 5 <<<"$shown")"
    fi
done

# The application menu starts what the entry's Exec names, with the icon its Icon names.
exec_program=$(sed -n 's/^Exec=//p' "$chroot_dir$desktop" | awk '{ print $1 }')
icon=$(sed -n 's/^Icon=//p' "$chroot_dir$desktop")
if in_chroot sh -c "command -v '$exec_program'" >/dev/null; then
    pass "the entry's Exec=$exec_program is a program on the PATH"
else
    fail "the entry's Exec=$exec_program is not on the PATH"
fi
if [ -f "$chroot_dir/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] &&
    [ -f "$chroot_dir/usr/share/icons/hicolor/48x48/apps/$icon.png" ]; then
    pass "the entry's Icon=$icon is in the hicolor theme"
else
    fail "the entry's Icon=$icon is not in the hicolor theme"
fi

# The window, on a virtual display: found by its title, then checked to be mapped, and a picture
# of the screen kept for a person to look at. The 60 seconds only bound a hang.
cat >"$chroot_dir/tmp/show-window.sh" <<'EOF'
"$1" 2>/tmp/pelmora.err &
pid=$!
status=0
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Pelmora$' | head -n 1)
if [ -n "$window" ]; then
    xwininfo -id "$window" >/tmp/xwininfo.out
    xwd -root -silent >/tmp/screen.xwd
else
    status=1
fi
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $status
EOF
if in_chroot xvfb-run -a -s "-screen 0 1024x768x24" sh /tmp/show-window.sh "$exec_program" &&
    grep -q "Map State: IsViewable" "$chroot_dir/tmp/xwininfo.out"; then
    pass "$exec_program shows its window \"Pelmora\" on an X display"
    picture=$(dirname "$deb")/installed-main-window.png
    if command -v convert >/dev/null && convert "xwd:$chroot_dir/tmp/screen.xwd" "$picture" 2>/dev/null; then
        echo "   the screen: $picture"
    fi
else
    fail "$exec_program shows no window \"Pelmora\"; its messages:"
    cat "$chroot_dir/tmp/pelmora.err" 2>/dev/null
fi

echo "== apt-get purge pelmora, with the test tools installed"
listed=$(in_chroot dpkg -L pelmora | grep -v '^/\.$')
purge_pelmora
check_purged "$listed" "$before_install"

echo "The Debian install test took $SECONDS s"
echo "debian-install: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
