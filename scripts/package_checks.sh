# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# The checks of a built package, shared by package.sh and the clean-system package test. Sourced,
# not run.

# Every tag lintian has, at every level, pedantic and experimental ones included, and the
# overridden ones with their reasons; fails if any tag is shown that no override explains, for
# each one that the package means to keep is explained in debian/*lintian-overrides. The tags
# are read from the output: lintian's own --fail-on counts the overridden ones too once they are
# shown. Any lintian command can stand before the file: LINTIAN="chroot DIR lintian" runs the
# one of another system. Each further argument is a tag line, from its start, that this lintian
# shows and the caller accepts for a reason it gives (an older or newer lintian than the one the
# overrides are written for).
# Usage: lintian_check CHANGES [ACCEPTED_LINE_START...]
lintian_check() {
    local changes=$1 output status=0 shown accepted
    shift
    output=$(${LINTIAN:-lintian} -I -E --pedantic --show-overrides --fail-on none "$changes" 2>&1) ||
        status=$?
    echo "$output"
    if [ "$status" -ne 0 ]; then
        echo "lintian could not check $changes (exit $status)" >&2
        return 1
    fi
    for accepted in "$@"; do
        if grep -qF -- "$accepted" <<<"$output"; then
            echo "(accepted on this release: $accepted)"
        else
            echo "(the accepted tag '$accepted' is not shown any more)"
        fi
        output=$(grep -vF -- "$accepted" <<<"$output" || true)
    done
    shown=$(grep -c '^[EWIPX]: ' <<<"$output" || true)
    if [ "$shown" -gt 0 ]; then
        echo "lintian shows $shown tags that no override explains" >&2
        return 1
    fi
}

# The tag lines, one a line, that lintian shows on the Debian release CODENAME and lintian_check
# accepts there. The overrides are written for lintian as both releases have it, and each
# release's lintian shows one tag that the other's does not: Debian 12's knows the policy only up
# to 4.6.2, and warns of Debian 13's 4.7.2, which the package follows; Debian 13's no longer counts
# "Resizeable" as a misspelling, so it finds the override that Debian 12's needs unused.
lintian_release_tags() {
    case $1 in
    bookworm) echo "W: pelmora source: newer-standards-version 4.7.2 (current is 4.6.2)" ;;
    trixie) echo "I: pelmora: unused-override spelling-error-in-binary Resizeable Resizable " ;;
    esac
}

# Every hardening the compiler and linker offer, control-flow and stack-clash protection
# included: hardening-check reads them from the packaged binaries. A program is marked as
# control-flow protected only when the C library's start files are too (neither Debian 12's nor
# Debian 13's are), so that mark is required only where a trivial program built with the flag
# gets it.
hardening_check() {
    local deb=$1 unpacked report missing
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
        return 1
    fi
}
