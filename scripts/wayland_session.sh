# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# A Wayland desktop for the end-to-end tests: the weston compositor inside a virtual X display.
# Its X11 backend shows the whole Wayland desktop in one X window, so that xdotool's pointer
# and keys reach Wayland programs, and screenshots of the display show their windows. Windows
# are found on those screenshots by their frames, since a Wayland program cannot learn where
# its windows are. Sourced, not run; needs xsession.sh.

WAYLAND_OUTPUT_WIDTH=1024
WAYLAND_OUTPUT_HEIGHT=700

# Starts weston on a fresh virtual display and points Wayland programs at it. The desktop is
# plain black, without panel, animations or on-screen keyboard, so that windows stand out at
# once and nothing covers them.
wayland_start() {
    xsession_start_display || return 1
    local config="$XSESSION_RUNTIME_DIR/weston.ini"
    cat >"$config" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff000000
panel-position=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none
[input-method]
path=
INI
    weston --backend=x11-backend.so --use-pixman --socket=pelmora-wayland \
        --width="$WAYLAND_OUTPUT_WIDTH" --height="$WAYLAND_OUTPUT_HEIGHT" --config="$config" \
        >"$XSESSION_RUNTIME_DIR/weston.log" 2>&1 &
    WAYLAND_WESTON_PID=$!
    xsession_on_exit wayland_stop
    xsession_retry 400 test -S "$XDG_RUNTIME_DIR/pelmora-wayland" ||
        { echo "weston did not start:" >&2; cat "$XSESSION_RUNTIME_DIR/weston.log" >&2; return 1; }
    export WAYLAND_DISPLAY=pelmora-wayland QT_QPA_PLATFORM=wayland
    # Weston takes the pointer only once it has come into its window from outside.
    xsession_retry 100 xwininfo -name "Weston Compositor - screen0" >/dev/null 2>&1
    xdotool mousemove $((WAYLAND_OUTPUT_WIDTH + 20)) $((WAYLAND_OUTPUT_HEIGHT + 20))
    sleep 0.1
    wayland_park_pointer
}

wayland_stop() {
    [ -n "${WAYLAND_WESTON_PID:-}" ] && kill "$WAYLAND_WESTON_PID" 2>/dev/null
    return 0
}

# The pointer rests in the desktop's bottom-right corner, off every window; it stays inside
# the compositor's X window, where the display sends the keys.
wayland_park_pointer() {
    xdotool mousemove $((WAYLAND_OUTPUT_WIDTH - 2)) $((WAYLAND_OUTPUT_HEIGHT - 2))
}

# Prints "x y" of a window whose frame has this outer size, if one is fully in sight now.
wayland_window_now() {
    local shot="$XSESSION_RUNTIME_DIR/shot.ppm"
    import -window root -depth 8 "ppm:$shot" 2>/dev/null &&
        python3 "$(dirname "${BASH_SOURCE[0]}")/find_frame.py" "$shot" "$1" "$2"
}

# Waits for a window of this outer size, looking 40 times (each look takes a screenshot: about
# ten seconds in all); prints "x y".
wayland_find_window() {
    xsession_retry 40 wayland_window_now "$1" "$2" && return 0
    echo "no window of $1 x $2 appeared" >&2
    return 1
}

wayland_window_gone() { ! wayland_window_now "$1" "$2" >/dev/null; }

# Waits, looking 20 times (about five seconds), for no window of this outer size to be in sight.
wayland_wait_gone() {
    xsession_retry 20 wayland_window_gone "$1" "$2"
}

wayland_click() { # x y
    xdotool mousemove "$1" "$2" click 1
    wayland_park_pointer
}

wayland_double_click() { # x y
    xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1
    wayland_park_pointer
}

# Presses the button at one point, moves in steps to the other, and lets go.
wayland_drag() { # from-x from-y to-x to-y
    local step
    xdotool mousemove "$1" "$2" mousedown 1
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(($1 + ($3 - $1) * step / 8)) $(($2 + ($4 - $2) * step / 8))
        sleep 0.03
    done
    xdotool mouseup 1
    wayland_park_pointer
}

# The Wayland clipboard, read as a Wayland program reads it (on any compositor, weston or not);
# empty when it holds nothing.
wayland_clipboard() {
    timeout 5 wl-paste --no-newline 2>/dev/null || true
}
