#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Pelmora in a real KWin (KDE Plasma's compositor), nested in a virtual display, natively on
# Wayland in a Plasma session on a fresh profile: installed under ~/.local, launched by its
# launcher entry as a desktop launcher does (the display's launch context asks KWin for a
# token), it gives the token back within 2 seconds of its window showing and takes the keyboard.
# About shows the main window's colour, Ctrl+L opens the licence over the main window, and a
# screenshot of each stage is kept in the build tree. KWin's busy pointer is an effect of its
# compositing, which cannot run here: the launch is followed in the protocol trace.
# Skipped (status 77) where KWin or GTK's introspection data is not installed: see the README.
# /usr/bin/kwin_wayland carries a file capability that a container cannot grant; a copy without
# it runs.
# Usage: kwin_e2e.sh PELMORA-BINARY BUILD-DIR SCREENSHOT-DIR
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/xsession.sh"
source "$here/check.sh"
source "$here/nested_desktop.sh"
build=$2
shots=$3
nested_require kwin_wayland dbus-run-session dbus-daemon Xvfb xdotool import cmake
/usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null ||
    { echo "SKIP: GTK's introspection data (python3-gi, gir1.2-gtk-3.0) is not installed"; exit "$NESTED_SKIP"; }

nested_start_display 1600 1000 || exit 1
nested_start_system_bus || exit 1
nested_install "$build" || exit 1
cp "$(command -v kwin_wayland)" "$NESTED_DIR/bin/kwin_wayland"
plasma=(XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5
    XDG_SESSION_TYPE=wayland)
nested_run_shell "${plasma[@]}" -- kwin_wayland --x11-display "$DISPLAY" --xwayland \
    --socket wayland-pelmora --width 1400 --height 900
xsession_retry 1200 test -S "$NESTED_DIR/run/wayland-pelmora" ||
    { echo "KWin did not start:" >&2; cat "$NESTED_DIR/shell.log" >&2; exit 1; }
nested_find_window "KDE Wayland Compositor" || exit 1
sleep 2
nested_park_pointer 1380 880
nested_shot desktop

# The launcher: in the session, with the session's environment.
env -i PATH="$NESTED_DIR/bin:$NESTED_DIR/home/.local/bin:/usr/bin:/bin" HOME="$NESTED_DIR/home" \
    XDG_RUNTIME_DIR="$NESTED_DIR/run" WAYLAND_DISPLAY=wayland-pelmora GDK_BACKEND=wayland \
    "${plasma[@]}" /usr/bin/python3 "$here/launch_app.py" example.morvayne.Pelmora.desktop
nested_watch_launch
token=$(sed -n -E 's/^(XDG_ACTIVATION_TOKEN|DESKTOP_STARTUP_ID)=//p' \
    "$NESTED_DIR/home/launch.env" | head -n 1)
check_equal "the launcher hands a token from KWin over" yes "$([ -n "$token" ] && echo yes)"
shown=$(nested_trace_ms 'wl_surface[@#][0-9]*\.attach(wl_buffer')
given_back=$(nested_trace_ms "xdg_activation_v1[@#][0-9]*\\.activate(\"$token\"")
echo "launch: token $token; in the program's trace the window showed at ${shown:-never}," \
    "the token was given back at ${given_back:-never} (milliseconds)"
check_equal "the program gives the token back within 2 s of its window showing" yes \
    "$([ -n "$shown" ] && [ -n "$given_back" ] && [ $((given_back - shown)) -le 2000 ] && echo yes)"
check_equal "and KWin gives its window the keyboard" yes \
    "$(nested_trace_has 'wl_keyboard[@#][0-9]*\.enter(' && echo yes)"

nested_shot main
nested_keep_shot main "$shots/kwin_main.png"
main_area=$(nested_changed_area desktop main)
echo "main window: $main_area"
read -r mx my mw mh <<<"${main_area:-0 0 0 0}"

# About, on a fresh profile, in the main window's colour: a point of each window's own
# background, just inside its bottom-left corner.
nested_focus
xdotool key F1
sleep 2
nested_shot about
nested_keep_shot about "$shots/kwin_about.png"
about_area=$(nested_changed_area main about)
echo "About: $about_area"
read -r ax ay aw ah <<<"${about_area:-0 0 0 0}"
main_colour=$(nested_pixel main $((mx + 4)) $((my + mh - 4)))
about_colour=$(nested_pixel about $((ax + 4)) $((ay + ah - 4)))
echo "colours: main window $main_colour, About $about_colour"
check_equal "About shows the main window's colour" yes \
    "$([ -n "$about_area" ] && nested_colours_near "$main_colour" "$about_colour" 10 && echo yes)"
xdotool key Escape
sleep 1

nested_focus
xdotool key ctrl+l
sleep 2
nested_shot licence
nested_keep_shot licence "$shots/kwin_licence.png"
licence_area=$(nested_changed_area main licence)
echo "licence window: $licence_area"
check_equal "Ctrl+L opens the licence over the main window" yes \
    "$([ -n "$main_area" ] && [ -n "$licence_area" ] &&
        nested_centre_inside "$licence_area" "$main_area" && echo yes)"
check_done
