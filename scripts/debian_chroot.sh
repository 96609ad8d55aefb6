# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# A clean Debian system to run commands in, for the tests that prove Pelmora on a system made
# for the purpose: made with mmdebstrap, entered with chroot, unmounted and deleted on exit
# whatever happened. Sourced, after common.sh, by scripts that run as root.
#
# The system is made once a day for each suite and set of packages and kept as a tarball under
# PELMORA_CACHE (default /var/cache/pelmora); the packages apt downloads into the systems are
# kept there too, by suite. Either can be deleted at any time.

PELMORA_CACHE=${PELMORA_CACHE:-/var/cache/pelmora}
# The system's root; empty until debian_chroot_up has made it.
chroot_dir=""
chroot_mounts=()

# Prints the path of a tarball of a clean SUITE system with the packages INCLUDE (comma
# separated, may be empty), made today, making it if it is not there yet. Older ones of the
# same suite and packages are deleted.
debian_chroot_tarball() {
    local suite=$1 include=$2 key dir tarball
    key=$suite-$(printf '%s' "$include" | md5sum | cut -c1-8)
    dir=$PELMORA_CACHE/systems
    tarball=$dir/$key-$(date -u +%Y%m%d).tar
    if [ ! -s "$tarball" ]; then
        mkdir -p "$dir"
        rm -f "$dir/$key"-*.tar
        echo "Making a clean Debian $suite for the cache (a few minutes): $tarball" >&2
        mmdebstrap --quiet --variant=apt --format=tar ${include:+--include="$include"} "$suite" \
            "$tarball.part" >&2 || { rm -rf "$tarball.part"; return 1; }
        mv "$tarball.part" "$tarball"
    fi
    echo "$tarball"
}

debian_chroot_still_mounted() {
    findmnt -rn -o TARGET | grep -q -e "^$chroot_dir/" -e "^$chroot_dir\$"
}

# Unmounts everything mounted into the system, in reverse order, then deletes it, unless
# PELMORA_KEEP_CHROOT=1 or a mount would not go (deleting through a bound /dev would empty the
# host's).
debian_chroot_down() {
    local i
    [ -n "$chroot_dir" ] || return 0
    for ((i = ${#chroot_mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${chroot_mounts[i]}" 2>/dev/null || umount -R -l "${chroot_mounts[i]}" ||
            echo "could not unmount ${chroot_mounts[i]}" >&2
    done
    chroot_mounts=()
    if debian_chroot_still_mounted; then
        echo "$chroot_dir still has mounts; it is left in place" >&2
    elif [ "${PELMORA_KEEP_CHROOT:-}" = 1 ]; then
        echo "The test system is kept in $chroot_dir"
    else
        rm -rf --one-file-system "$chroot_dir"
    fi
    chroot_dir=""
}

debian_chroot_mount() {
    local target=$chroot_dir$1
    shift
    mkdir -p "$target"
    mount "$@" "$target" || return 1
    chroot_mounts+=("$target")
}

# Makes a clean SUITE system with the packages INCLUDE in a new temporary folder, and mounts
# /proc, /dev, /sys, a private /tmp and the cache of downloaded packages into it. Sets
# chroot_dir, and the traps that take it down again on any exit.
debian_chroot_up() {
    local suite=$1 include=$2 tarball archives apt_user
    trap debian_chroot_down EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    tarball=$(debian_chroot_tarball "$suite" "$include") || return 1
    chroot_dir=$(mktemp -d "${TMPDIR:-/tmp}/pelmora-$suite.XXXXXX")
    tar -xf "$tarball" -C "$chroot_dir" || return 1
    cp -L /etc/resolv.conf "$chroot_dir/etc/resolv.conf" || return 1
    debian_chroot_mount /proc -t proc proc || return 1
    debian_chroot_mount /dev --rbind /dev || return 1
    mount --make-rslave "$chroot_dir/dev"
    debian_chroot_mount /sys --rbind /sys || return 1
    mount --make-rslave "$chroot_dir/sys"
    debian_chroot_mount /tmp -t tmpfs -o mode=1777 tmpfs || return 1
    archives=$PELMORA_CACHE/apt/$suite
    mkdir -p "$archives/partial"
    # apt downloads as its own user, whose number is the system's.
    apt_user=$(chroot "$chroot_dir" id -u _apt 2>/dev/null) && chown "$apt_user" "$archives/partial"
    debian_chroot_mount /var/cache/apt/archives --bind "$archives" || return 1
}

# Runs a command in the system as root, in a plain environment; NAME=VALUE words before the
# command add to it.
in_chroot() {
    chroot "$chroot_dir" /usr/bin/env -i HOME=/root LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}
