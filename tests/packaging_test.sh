#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Installs a build into a temporary prefix and checks it as a desktop finds it: the binaries,
# the launcher entry and the icon it names, the AppStream metadata and the manual page, each
# where the freedesktop.org layout puts it; the validators' verdicts; and the installed
# pelmora-bill working. Every check runs; the test fails if any did.
# Usage: packaging_test.sh BUILD_DIR APPLICATION_ID EXECUTABLE PROGRAM_NAME VERSION
set -uo pipefail
usage="usage: packaging_test.sh BUILD_DIR APPLICATION_ID EXECUTABLE PROGRAM_NAME VERSION"
build=${1:?$usage}
id=${2:?$usage}
executable=${3:?$usage}
name=${4:?$usage}
project_version=${5:?$usage}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
skip() { echo "SKIP: $*"; }

if ! cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1; then
    cat "$prefix.log"; rm -f "$prefix.log"
    echo "FAIL: cmake --install"
    exit 1
fi
rm -f "$prefix.log"

share=$prefix/share
desktop=$share/applications/$id.desktop
metainfo=$share/metainfo/$id.metainfo.xml
manpage=$share/man/man1/pelmora-bill.1
icons=$share/icons/hicolor

for file in "$desktop" "$metainfo" "$manpage" "$share/man/man1/pelmora.1" \
    "$icons/scalable/apps/$id.svg"; do
    [ -f "$file" ] || fail "not installed: ${file#"$prefix"/}"
done
for program in "$executable" pelmora-bill; do
    [ -x "$prefix/bin/$program" ] || fail "not installed as a program: bin/$program"
done

# Every hicolor size a desktop may ask for, each a PNG of that many pixels: where a size is
# missing, the desktop scales the nearest one, which blurs the small icons of menus and panels.
# A PNG's width and height stand in its header, at bytes 16 to 23.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3*256+$4, $7*256+$8 }'; }
for size in 16 24 32 48 64 128 256 512; do
    png=$icons/${size}x${size}/apps/$id.png
    [ -f "$png" ] || { fail "not installed: ${png#"$prefix"/}"; continue; }
    actual=$(png_size "$png")
    [ "$actual" = "${size}x${size}" ] || fail "$png is $actual pixels, not ${size}x${size}"
done
svg=$icons/scalable/apps/$id.svg
[ -f "$svg" ] && ! grep -q '<svg' "$svg" && fail "$svg is not an SVG drawing"

# The entry starts a program that was installed, under the icon that was installed.
entry_value() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
if [ -f "$desktop" ]; then
    exec_program=$(entry_value Exec | awk '{ print $1 }')
    [ -x "$prefix/bin/$exec_program" ] || fail "Exec=$exec_program is not an installed program"
    icon=$(entry_value Icon)
    [ "$icon" = "$id" ] || fail "Icon=$icon, not the application ID $id"
    [ -f "$icons/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"
fi
if [ -f "$metainfo" ]; then
    grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's ID is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metadata does not launch $id.desktop"
fi

# The validators, where they are installed.
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the entry"
else
    skip "desktop-file-validate is not installed"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metadata"
else
    skip "appstreamcli is not installed"
fi
if command -v groff >/dev/null; then
    warnings=$(groff -man -Tutf8 -ww -z "$manpage" "$share/man/man1/pelmora.1" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about the manual page: $warnings"
else
    skip "groff is not installed"
fi

# The installed pelmora-bill, and the manual page of the same version.
expected=$'Price   $100.00\nTip     $15.00\nTax     $8.00\n===============\nTotal   $123.00'
actual=$("$prefix/bin/pelmora-bill" 100 15 8) || fail "pelmora-bill 100 15 8 exits with $?"
[ "$actual" = "$expected" ] || fail "pelmora-bill 100 15 8 prints:
$actual"
version=$("$prefix/bin/pelmora-bill" --version | awk '{ print $2 }')
[ "$version" = "$project_version" ] || fail "pelmora-bill --version says $version, not $project_version"
grep -q "^\.TH PELMORA-BILL 1 .*\"$name $version\"" "$manpage" ||
    fail "the manual page is not the one of version $version"
if [ -f "$metainfo" ]; then
    grep -q "<release version=\"$project_version\"" "$metainfo" ||
        fail "the metadata has no release $project_version"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures packaging checks failed"
    exit 1
fi
echo "Packaging checks passed"
