#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# The README's pictures of Pelmora on a Wayland desktop (weston), in light and in dark
# appearance: the main window after a calculation beside the About window, each in the title
# bar Pelmora draws there. Usage: desktop_screenshots.sh PELMORA-BINARY OUTPUT-DIRECTORY
set -euo pipefail
binary=$1
output=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/scripts/xsession.sh"
source "$root/scripts/wayland_session.sh"
mkdir -p "$output"

# Drags a window of this outer size by its title bar so its top-left corner lands there; a
# window that has only just appeared may miss the first drag.
place() { # width height x y
    local wx wy attempt
    for attempt in 1 2 3 4 5; do
        read -r wx wy <<<"$(wayland_find_window "$1" "$2")"
        [ "$wx $wy" = "$3 $4" ] && return 0
        sleep 0.3
        wayland_drag $((wx + 60)) $((wy + 15)) $(($3 + 60)) $(($4 + 15))
    done
    echo "the $1 x $2 window could not be placed" >&2
    return 1
}

shoot() { # name, then the environment to run Pelmora in
    local name=$1 pid
    shift
    env "$@" "$binary" &
    pid=$!
    place 536 256 16 16
    xsession_type 100 && xdotool key Tab && xsession_type 15 && xdotool key Tab
    xsession_type 8 && xdotool key Return
    xdotool key F1
    place 236 430 568 16
    wayland_park_pointer
    sleep 0.3
    import -window root -crop 820x462+0+0 +repage "$output/$name.png"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    wayland_wait_gone 536 256 # before the next one looks for its windows
}

wayland_start
shoot wayland-light
shoot wayland-dark QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark
echo "saved $output/wayland-light.png and $output/wayland-dark.png"
