# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# A real desktop shell (GNOME Shell, KWin) nested in a virtual X display, as a user of that
# desktop has it: Pelmora installed under the user's ~/.local, launched by the shell, its launch
# watched from both sides. The shell is one window on the display: screenshots of the display
# show its desktop and xdotool's keys reach it; GNOME Shell draws its pointer into it too, where
# it shows whether the shell waits for a launch to end. Everything lives in a private folder: HOME, XDG_RUNTIME_DIR, the
# session and system buses. Sourced, not run; needs scripts/xsession.sh.

NESTED_SKIP=77 # ctest's SKIP_RETURN_CODE for these tests (tests/e2e/e2e.cmake)

# Ends the script as skipped when a program the desktop needs is not installed.
nested_require() { # program...
    local program
    for program in "$@"; do
        command -v "$program" >/dev/null || {
            echo "SKIP: $program is not installed"
            exit "$NESTED_SKIP"
        }
    done
}

# A virtual display of the given size, with GLX for the shell's drawing, and the private folder
# NESTED_DIR with home, run (the runtime directory), bin and the shots.
nested_start_display() { # width height
    NESTED_DIR=$(mktemp -d)
    mkdir -p "$NESTED_DIR/home" "$NESTED_DIR/run" "$NESTED_DIR/bin"
    chmod 700 "$NESTED_DIR/run"
    Xvfb -displayfd 1 -screen 0 "${1}x${2}x24" +extension GLX -nolisten tcp -noreset \
        >"$NESTED_DIR/display" 2>/dev/null &
    NESTED_XVFB_PID=$!
    xsession_on_exit nested_stop
    xsession_retry 400 test -s "$NESTED_DIR/display" ||
        { echo "the virtual display did not start" >&2; return 1; }
    export DISPLAY=":$(head -n 1 "$NESTED_DIR/display")"
}

# A bus of the session's own to stand in for the system bus, which the shells ask for.
nested_start_system_bus() {
    NESTED_SYSTEM_BUS_PID=$(dbus-daemon --session --address="unix:path=$NESTED_DIR/system_bus" \
        --fork --print-pid) || return 1
    NESTED_SYSTEM_BUS="unix:path=$NESTED_DIR/system_bus"
}

# Ends every process this session started, by its id, the shell's children with it (the shell
# runs in a process group of its own), and deletes the private folder.
nested_stop() {
    [ -n "${NESTED_SHELL_PID:-}" ] && kill -- "-$NESTED_SHELL_PID" 2>/dev/null
    [ -n "${NESTED_SYSTEM_BUS_PID:-}" ] && kill "$NESTED_SYSTEM_BUS_PID" 2>/dev/null
    [ -n "${NESTED_XVFB_PID:-}" ] && kill "$NESTED_XVFB_PID" 2>/dev/null
    wait 2>/dev/null
    [ -n "${NESTED_DIR:-}" ] && rm -rf "$NESTED_DIR"
    return 0
}

# Pelmora installed from the build under ~/.local, as a user installs it: the program, its
# launcher entry and its icons where the desktop looks for them. The entry starts "pelmora"
# from PATH, where a stand-in comes first that notes what the launcher handed over and runs the
# installed program with its Wayland protocol trace in ~/trace.log.
nested_install() { # build-dir
    cmake --install "$1" --prefix "$NESTED_DIR/home/.local" >/dev/null || return 1
    cat >"$NESTED_DIR/bin/pelmora" <<'WRAPPER'
#!/bin/sh
echo $$ >"$HOME/pelmora.pid"
env >"$HOME/launch.env"
# The control launch: as a launcher that hands over no token at all.
[ -e "$HOME/withhold-token" ] && unset DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN
WAYLAND_DEBUG=client exec "$HOME/.local/bin/pelmora" "$@" 2>"$HOME/trace.log"
WRAPPER
    chmod +x "$NESTED_DIR/bin/pelmora"
}

# Runs the command in the session's environment, in a process group of its own, in the
# background; sets NESTED_SHELL_PID.
nested_run_shell() { # environment... -- command...
    local environment=()
    while [ "$1" != "--" ]; do environment+=("$1") && shift; done
    shift
    setsid env -i PATH="$NESTED_DIR/bin:$NESTED_DIR/home/.local/bin:/usr/bin:/bin" \
        HOME="$NESTED_DIR/home" XDG_RUNTIME_DIR="$NESTED_DIR/run" DISPLAY="$DISPLAY" \
        LANG=C.UTF-8 DBUS_SYSTEM_BUS_ADDRESS="$NESTED_SYSTEM_BUS" "${environment[@]}" \
        dbus-run-session -- "$@" >"$NESTED_DIR/shell.log" 2>&1 &
    NESTED_SHELL_PID=$!
}

# The id of the display's top-level window whose name begins so, if there is one.
nested_top_window() { # name-start
    local id
    id=$(xwininfo -root -children | awk -v name="\"$1" 'index($0, name) { print $1; exit }')
    [ -n "$id" ] && echo "$id"
}

# Sets NESTED_WINDOW to the shell's window on the display, found by the start of its name.
nested_find_window() { # name-start
    xsession_retry 200 nested_top_window "$1" >/dev/null &&
        NESTED_WINDOW=$(nested_top_window "$1") && return 0
    echo "the shell's window '$1' did not appear" >&2
    return 1
}

# The display's keys go to the shell's window (NESTED_WINDOW). The display has no window
# manager, and the shell sometimes lets the display's focus go, which would lose the keys.
nested_focus() {
    xdotool windowfocus "$NESTED_WINDOW"
}

nested_trace_has() { grep -q "$1" "$NESTED_DIR/home/trace.log" 2>/dev/null; }

# The screenshot of the whole display as a PPM file of this name in NESTED_DIR.
nested_shot() { # name
    import -window root -depth 8 "ppm:$NESTED_DIR/$1.ppm" 2>/dev/null
}

# Where a window appeared between two shots: "x y width height".
nested_changed_area() { # before after
    python3 "$(dirname "${BASH_SOURCE[0]}")/changed_area.py" "$NESTED_DIR/$1.ppm" \
        "$NESTED_DIR/$2.ppm"
}

# The pointer is parked at a spot of the desktop that no window of Pelmora covers; a digest of
# what is drawn there tells the ordinary arrow from the busy pointer.
nested_park_pointer() { # x y
    NESTED_POINTER_SPOT="40x40+$(($1 - 2))+$(($2 - 2))"
    xdotool mousemove "$1" "$2"
}

nested_pointer_look() {
    import -window root -crop "$NESTED_POINTER_SPOT" +repage ppm:- 2>/dev/null | md5sum |
        cut -c1-12
}

# Follows a launch that has just been asked for, from both sides, for up to 30 seconds: the
# program's protocol trace (the window's first picture, the token given back) and the shell's
# pointer at its spot. Stops 3 seconds after the window showed. Sets NESTED_SHOWN_MS and
# NESTED_ACTIVATED_MS (-1 if never), counted from the start, and leaves the pointer's looks,
# "milliseconds digest" a line, in NESTED_DIR/pointer.
nested_watch_launch() {
    local start now
    start=$(date +%s%3N)
    NESTED_SHOWN_MS=-1 NESTED_ACTIVATED_MS=-1
    : >"$NESTED_DIR/pointer"
    while :; do
        now=$(($(date +%s%3N) - start))
        echo "$now $(nested_pointer_look)" >>"$NESTED_DIR/pointer"
        # libwayland 1.22 and later write an object as interface#id, earlier ones interface@id.
        [ "$NESTED_SHOWN_MS" -lt 0 ] && nested_trace_has 'wl_surface[@#][0-9]*\.attach(wl_buffer' &&
            NESTED_SHOWN_MS=$now
        [ "$NESTED_ACTIVATED_MS" -lt 0 ] &&
            nested_trace_has 'xdg_activation_v1[@#][0-9]*\.activate(' && NESTED_ACTIVATED_MS=$now
        [ "$NESTED_SHOWN_MS" -ge 0 ] && [ "$now" -gt $((NESTED_SHOWN_MS + 3000)) ] && break
        [ "$now" -gt 30000 ] && break
    done
}

# From when on the pointer looked as the ordinary arrow does (the given digest) through to the
# end of the watch, in milliseconds from the launch; "never" if it did not at the end.
nested_arrow_since() { # arrow-digest
    awk -v arrow="$1" '$2 != arrow { since = "" } $2 == arrow && since == "" { since = $1 }
        END { print (since == "" ? "never" : since) }' "$NESTED_DIR/pointer"
}

# The trace's own time (milliseconds) of the first line that matches, empty if none does.
nested_trace_ms() { # pattern
    grep -m 1 "$1" "$NESTED_DIR/home/trace.log" 2>/dev/null | sed -E 's/^\[ *([0-9]+)\..*/\1/'
}

# The colour of one pixel of a shot, as "r g b".
nested_pixel() { # shot x y
    convert "$NESTED_DIR/$1.ppm" -format "%[fx:int(255*r)] %[fx:int(255*g)] %[fx:int(255*b)]" \
        -crop "1x1+$2+$3" info:
}

# Whether two colours ("r g b") differ by at most this much in every channel.
nested_colours_near() { # "r g b" "r g b" most
    local r g b R G B
    read -r r g b <<<"$1"
    read -r R G B <<<"$2"
    local d
    for d in $((r - R)) $((g - G)) $((b - B)); do
        [ "${d#-}" -le "$3" ] || return 1
    done
}

# Whether the area's centre lies inside the other area.
nested_centre_inside() { # "x y w h" "x y w h"
    local x y w h ox oy ow oh
    read -r x y w h <<<"$1"
    read -r ox oy ow oh <<<"$2"
    local cx=$((x + w / 2)) cy=$((y + h / 2))
    [ "$cx" -ge "$ox" ] && [ "$cx" -lt $((ox + ow)) ] && [ "$cy" -ge "$oy" ] &&
        [ "$cy" -lt $((oy + oh)) ]
}

# True when the two areas overlap or lie within GAP pixels of each other.
nested_near() { # "x y w h" "x y w h" gap
    local x y w h ox oy ow oh gap=$3
    read -r x y w h <<<"$1"
    read -r ox oy ow oh <<<"$2"
    [ $((x - gap)) -lt $((ox + ow)) ] && [ $((ox - gap)) -lt $((x + w)) ] &&
        [ $((y - gap)) -lt $((oy + oh)) ] && [ $((oy - gap)) -lt $((y + h)) ]
}

# Saves the shot under the build tree's screenshot folder as PNG and says where.
nested_keep_shot() { # shot destination.png
    mkdir -p "$(dirname "$2")"
    convert "$NESTED_DIR/$1.ppm" "$2" && echo "screenshot: $2"
}
