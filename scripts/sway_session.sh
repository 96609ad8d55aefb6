# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# A Wayland desktop whose compositor draws the title bars: sway, headless, with no display of
# its own. Keys reach programs through the virtual-keyboard protocol (wtype), the windows'
# places and sizes are read from sway's own tree, and sway's commands stand in for what a user
# does to a window. Sourced, not run; needs xsession.sh.

# Starts sway and points Wayland programs at it. Sway will not run as root, so under root it
# runs as nobody, in a runtime directory that nobody owns; root's programs reach it all the same.
sway_start() {
    SWAY_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$SWAY_RUNTIME_DIR"
    local as_user=()
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody "$SWAY_RUNTIME_DIR"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    cat >"$SWAY_RUNTIME_DIR/config" <<'CONFIG'
output HEADLESS-1 resolution 1024x700
default_border normal
default_floating_border normal
focus_follows_mouse no
CONFIG
    (cd "$SWAY_RUNTIME_DIR" && exec env -i PATH="$PATH" HOME="$SWAY_RUNTIME_DIR" \
        XDG_RUNTIME_DIR="$SWAY_RUNTIME_DIR" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman "${as_user[@]}" sway -c "$SWAY_RUNTIME_DIR/config" \
        >"$SWAY_RUNTIME_DIR/sway.log" 2>&1) &
    SWAY_PID=$!
    xsession_on_exit sway_stop
    xsession_retry 200 sway_socket_ready ||
        { echo "sway did not start:" >&2; cat "$SWAY_RUNTIME_DIR/sway.log" >&2; return 1; }
    # Programs keep a runtime directory of their own and name sway's socket by its path.
    SWAY_PROGRAM_RUNTIME_DIR=$(mktemp -d)
    chmod 700 "$SWAY_PROGRAM_RUNTIME_DIR"
    WAYLAND_DISPLAY=$(ls "$SWAY_RUNTIME_DIR"/wayland-? | head -n 1)
    SWAYSOCK=$(ls "$SWAY_RUNTIME_DIR"/sway-ipc.* | head -n 1)
    export XDG_RUNTIME_DIR="$SWAY_PROGRAM_RUNTIME_DIR" WAYLAND_DISPLAY SWAYSOCK QT_QPA_PLATFORM=wayland
    unset DISPLAY
    # A headless sway has no keyboard. One virtual keyboard is held for the whole session:
    # programs bind a keyboard only once the desktop has one, so keys typed by a keyboard that
    # comes and goes with each wtype would be lost.
    wtype -s 3600000 &
    SWAY_KEYBOARD_PID=$!
    xsession_retry 100 sway_has_keyboard || { echo "sway has no keyboard" >&2; return 1; }
}

sway_has_keyboard() {
    swaymsg -t get_seats | grep -q '"type": "keyboard"'
}

sway_socket_ready() {
    compgen -G "$SWAY_RUNTIME_DIR/wayland-?" >/dev/null &&
        compgen -G "$SWAY_RUNTIME_DIR/sway-ipc.*" >/dev/null
}

sway_stop() {
    [ -n "${SWAY_KEYBOARD_PID:-}" ] && kill "$SWAY_KEYBOARD_PID" 2>/dev/null
    [ -n "${SWAY_PID:-}" ] && kill "$SWAY_PID" 2>/dev/null
    wait 2>/dev/null
    rm -rf "${SWAY_RUNTIME_DIR:-}" "${SWAY_PROGRAM_RUNTIME_DIR:-}"
    return 0
}

# Prints how sway shows the window of this exact title, if it is shown: its kind (con for a
# tiled window, floating_con for a floating one), its border, and the size of the program's own
# area inside sway's frame ("floating_con normal 534x224").
sway_window_now() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def walk(node):
    if node.get("type") in ("con", "floating_con") and node.get("name") == sys.argv[1]:
        rect = node["window_rect"]
        print(node["type"], node["border"], "%dx%d" % (rect["width"], rect["height"]))
        return True
    return any(walk(child) for child in node.get("nodes", []) + node.get("floating_nodes", []))
sys.exit(0 if walk(json.load(sys.stdin)) else 1)' "$1"
}

# True when the window of this title is shown as expected: what sway_window_now prints begins
# so. What it printed is left in SWAY_SHOWN.
sway_shown_as() { # title expected
    SWAY_SHOWN=$(sway_window_now "$1") && [[ "$SWAY_SHOWN" == "$2"* ]]
}

# Waits up to about five seconds for the window of this title to be shown as expected, then
# prints how it is shown. Sway reports a new window's border only once it has agreed its
# decorations with the program, a moment after the window appears.
sway_find_window() { # title expected
    SWAY_SHOWN=""
    xsession_retry 100 sway_shown_as "$1" "$2"
    echo "$SWAY_SHOWN"
}

sway_window_gone() { ! sway_window_now "$1" >/dev/null; }

sway_wait_gone() {
    xsession_retry 100 sway_window_gone "$1"
}

# Runs a sway command on the window of this exact title.
sway_do() { # title command...
    local title=$1
    shift
    swaymsg -q "[title=\"^$title\$\"] $*"
}
