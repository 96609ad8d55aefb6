#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Pelmora in a real GNOME Shell, nested in a virtual display: installed under ~/.local, launched
# as a user launches it (Super, its name, Return), natively on Wayland. The shell hands the
# launch token over as DESKTOP_STARTUP_ID; the program gives it back (xdg_activation_v1.activate)
# and the shell's busy pointer ends within 2 seconds of the window showing. Ctrl+L then opens the
# licence beside or over the main window, named as its parent. A screenshot of each stage is
# kept in the build tree. A control launch that hands over no token shows that the busy pointer
# is seen where it stays.
# Skipped (status 77) where GNOME Shell is not installed: see the README for the packages.
# Usage: gnome_shell_e2e.sh PELMORA-BINARY BUILD-DIR SCREENSHOT-DIR
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../../scripts/xsession.sh"
source "$here/check.sh"
source "$here/nested_desktop.sh"
build=$2
shots=$3
nested_require gnome-shell dbus-run-session dbus-daemon Xvfb xdotool import cmake

# The shell's output is 1400 x 900 in the display's top-left corner.
nested_start_display 1600 1000 || exit 1
nested_start_system_bus || exit 1
nested_install "$build" || exit 1
# Banners and animations off, so that nothing moves on the desktop but what is watched.
cat >"$NESTED_DIR/bin/start-shell" <<'SHELL'
#!/bin/sh
gsettings set org.gnome.desktop.interface enable-animations false
gsettings set org.gnome.desktop.notifications show-banners false
exec gnome-shell --nested --wayland --wayland-display=wayland-pelmora
SHELL
chmod +x "$NESTED_DIR/bin/start-shell"
nested_run_shell MUTTER_DEBUG_DUMMY_MODE_SPECS=1400x900 XDG_SESSION_TYPE=wayland \
    XDG_CURRENT_DESKTOP=GNOME -- start-shell
shell_ready() { grep -q "GNOME Shell started" "$NESTED_DIR/shell.log"; }
xsession_retry 1200 shell_ready || { echo "GNOME Shell did not start:" >&2; cat "$NESTED_DIR/shell.log" >&2; exit 1; }
nested_find_window gnome-shell || exit 1
sleep 2
nested_focus
xdotool key Escape # the shell starts in the overview
sleep 1
nested_park_pointer 1380 880
sleep 0.5
nested_shot desktop
arrow=$(nested_pointer_look)

# As a user starts a program: the overview (Activities), its name, Return.
launch() {
    rm -f "$NESTED_DIR/home/trace.log"
    xdotool mousemove 50 15 click 1
    sleep 1
    nested_focus
    xdotool type --delay 40 pelmora
    sleep 1.5
    nested_park_pointer 1380 880
    xdotool key Return
    nested_watch_launch
}

launch
check_equal "the shell hands the launch token over as DESKTOP_STARTUP_ID" yes \
    "$(grep -q '^DESKTOP_STARTUP_ID=.' "$NESTED_DIR/home/launch.env" && echo yes)"
check_equal "the main window shows" yes "$([ "$NESTED_SHOWN_MS" -ge 0 ] && echo yes)"
check_equal "the program gives the token back" yes \
    "$([ "$NESTED_ACTIVATED_MS" -ge 0 ] && echo yes)"
echo "in the program's trace: first picture at" \
    "$(nested_trace_ms 'wl_surface[@#][0-9]*\.attach(wl_buffer'), token given back at" \
    "$(nested_trace_ms 'xdg_activation_v1[@#][0-9]*\.activate(') (milliseconds)"
arrow_since=$(nested_arrow_since "$arrow")
echo "launch: window shown at $NESTED_SHOWN_MS ms, token given back at $NESTED_ACTIVATED_MS ms," \
    "the shell's pointer an arrow again from $arrow_since ms"
check_equal "the busy pointer ends within 2 s of the window showing" yes \
    "$([ "$NESTED_SHOWN_MS" -ge 0 ] && [ "$arrow_since" != never ] &&
        [ "$arrow_since" -le $((NESTED_SHOWN_MS + 2000)) ] && echo yes)"

nested_shot main
nested_keep_shot main "$shots/gnome_shell_main.png"
main_area=$(nested_changed_area desktop main)
echo "main window: $main_area"
nested_focus
sleep 0.3
xdotool key ctrl+l
sleep 2
nested_shot licence
nested_keep_shot licence "$shots/gnome_shell_licence.png"
licence_area=$(nested_changed_area main licence)
echo "licence window: $licence_area"
# The licence names the main window as its parent. Mutter 43 centres only dialogs over their
# parent; another window with a parent it places by its first fit, beside the parent where there
# is room: next to the main window, not in a corner of the screen.
check_equal "Ctrl+L opens the licence naming the main window as its parent" Pelmora \
    "$(python3 "$here/shell_trace.py" "$NESTED_DIR/home/trace.log" parent "License Agreement")"
check_equal "beside or over the main window" yes \
    "$([ -n "$main_area" ] && [ -n "$licence_area" ] &&
        nested_near "$licence_area" "$main_area" 32 && echo yes)"

# The control: launched once more by a launcher that hands no token over, the program cannot
# end the launch, and the busy pointer is still seen 3 seconds after the window showed.
kill "$(cat "$NESTED_DIR/home/pelmora.pid")"
touch "$NESTED_DIR/home/withhold-token"
launch
echo "control launch: window shown at $NESTED_SHOWN_MS ms, the shell's pointer an arrow again" \
    "from $(nested_arrow_since "$arrow") ms"
check_equal "without a token to give back, the busy pointer is seen to stay" yes \
    "$([ "$NESTED_SHOWN_MS" -ge 0 ] && [ "$(nested_arrow_since "$arrow")" = never ] && echo yes)"
check_done
