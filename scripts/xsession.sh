# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# A virtual X display with a window manager, and the steps a user takes on it: find a window,
# click, type, read the clipboard, close through the window manager. Sourced, not run.

# Runs a command every 50 ms until it succeeds, at most the given number of times.
xsession_retry() {
    local tries=$1
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# Runs a command when the script exits, before what its EXIT trap already runs, rather than
# replacing it.
xsession_on_exit() {
    local caller_trap
    caller_trap=$(trap -p EXIT | sed -E "s/^trap -- '(.*)' EXIT\$/\1/")
    trap "$1${caller_trap:+; $caller_trap}" EXIT
}

xsession_wm_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}

# A virtual display alone, with no window manager: programs map their windows themselves (the
# start-up benchmarks time that). XSESSION_RUNTIME_DIR is a scratch directory that goes with it.
xsession_start_display() {
    XSESSION_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR="$XSESSION_RUNTIME_DIR"
    # Xvfb picks a free display itself and writes its number once it accepts connections. It
    # does not reset when its last client goes, which would refuse the next one for a moment.
    Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp -noreset >"$XSESSION_RUNTIME_DIR/display" 2>/dev/null &
    XSESSION_XVFB_PID=$!
    xsession_on_exit xsession_stop
    xsession_retry 400 test -s "$XSESSION_RUNTIME_DIR/display" ||
        { echo "the virtual display did not start" >&2; return 1; }
    export DISPLAY=":$(head -n 1 "$XSESSION_RUNTIME_DIR/display")"
}

# A virtual display with a window manager, as a user's desktop has.
xsession_start() {
    xsession_start_display || return 1
    openbox >/dev/null 2>&1 &
    XSESSION_WM_PID=$!
    xsession_retry 400 xsession_wm_running ||
        { echo "the window manager did not start" >&2; return 1; }
}

xsession_stop() {
    [ -n "${XSESSION_WM_PID:-}" ] && kill "$XSESSION_WM_PID" 2>/dev/null
    [ -n "${XSESSION_XVFB_PID:-}" ] && kill "$XSESSION_XVFB_PID" 2>/dev/null
    [ -n "${XSESSION_RUNTIME_DIR:-}" ] && rm -rf "$XSESSION_RUNTIME_DIR"
    wait 2>/dev/null
    return 0
}

# Prints the id of a shown window with this exact title and inner size, if there is one.
xsession_window_now() {
    local title=$1 width=$2 height=$3 id geometry
    for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
        geometry=$(xwininfo -id "$id" 2>/dev/null)
        if grep -q "Width: $width\$" <<<"$geometry" && grep -q "Height: $height\$" <<<"$geometry"; then
            echo "$id"
            return 0
        fi
    done
    return 1
}

# The shown window with this exact title and inner size; waits up to about thirty seconds, as
# a start-up on a loaded machine (or under the sanitizers) can take that long.
# Prints its id.
xsession_find_window() {
    xsession_retry 600 xsession_window_now "$@" && return 0
    echo "no window '$1' of $2 x $3 appeared" >&2
    return 1
}

# The number of shown windows with this exact title.
xsession_count_windows() {
    xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | wc -l
}

xsession_click() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

xsession_type() {
    xdotool type --delay 15 "$1"
}

xsession_clipboard_has() {
    grep -q -- "$1" <<<"$(xclip -o -selection clipboard 2>/dev/null || true)"
}

# Waits until the clipboard holds text that contains the pattern; prints the clipboard.
xsession_wait_clipboard() {
    if xsession_retry 200 xsession_clipboard_has "$1"; then
        xclip -o -selection clipboard
        return 0
    fi
    echo "the clipboard never held '$1'" >&2
    return 1
}

xsession_is_active() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1
    xsession_active_is "$1"
}

# Whether the window is active and stays so for a moment: a window that a click just asked to
# show may still take the focus from it.
xsession_stays_active() {
    xsession_is_active "$1" && sleep 0.2 && xsession_active_is "$1"
}

xsession_window_gone() {
    ! xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"
}

# Asks the window manager to close the window, as its close box or Alt+F4 would. The key goes
# only once the window is the active one, so that it cannot close another; should it reach
# another all the same (a window a click asked to show may take the focus at the last moment),
# the window is made active again and asked again.
xsession_close() {
    local attempt
    for attempt in 1 2 3 4 5; do
        xsession_retry 50 xsession_stays_active "$1" || echo "window $1 could not be activated" >&2
        xdotool key --clearmodifiers alt+F4
        xsession_retry 60 xsession_window_gone "$1" && return 0
        echo "window $1 is still shown after Alt+F4 (attempt $attempt)" >&2
    done
    return 1
}

# Waits up to twenty seconds for a process to end and returns its exit status; one that is
# still running then is killed, and 124 is returned.
xsession_wait_exit() {
    local pid=$1 tries=400
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
        sleep 0.05
        tries=$((tries - 1))
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "process $pid did not end; it was in $(cat "/proc/$pid/wchan" 2>/dev/null)" >&2
        command -v gdb >/dev/null &&
            gdb -p "$pid" -batch -ex "thread apply all bt 12" 2>/dev/null | grep '^#' | head -40 >&2
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        return 124
    fi
    wait "$pid"
}

# The colour of one pixel of a window, as "R,G,B".
xsession_pixel() {
    local id=$1 x=$2 y=$3 shot
    shot=$(mktemp --suffix=.png)
    import -window "$id" "$shot"
    convert "$shot" -format "%[fx:int(255*p{$x,$y}.r)],%[fx:int(255*p{$x,$y}.g)],%[fx:int(255*p{$x,$y}.b)]" info:
    rm -f "$shot"
}

# The text of one line of a window, read off the screen: the area (x, y, width, height) is
# enlarged and read by OCR.
xsession_read_text() {
    local id=$1 x=$2 y=$3 width=$4 height=$5 shot
    shot=$(mktemp --suffix=.png)
    import -window "$id" "$shot"
    convert "$shot" -crop "${width}x${height}+${x}+${y}" +repage -scale 400% "$shot"
    tesseract "$shot" - --psm 7 2>/dev/null | tr -d '\f' | sed '/^$/d'
    rm -f "$shot"
}

# Moves a window out of the way of the others.
xsession_move() {
    xdotool windowmove --sync "$1" "$2" "$3" >/dev/null 2>&1 || xdotool windowmove "$1" "$2" "$3"
}

# Presses keys, as xdotool names them ("Return", "ctrl+shift+c"), in the focused window.
xsession_key() {
    xdotool key --delay 40 "$@"
}

# Stands in for the browser: a program started from here on that opens a web address runs an
# xdg-open that only writes the address, a line each, to the file XSESSION_OPENED.
xsession_stand_in_browser() {
    mkdir -p "$XSESSION_RUNTIME_DIR/browser"
    export XSESSION_OPENED="$XSESSION_RUNTIME_DIR/opened"
    : >"$XSESSION_OPENED"
    cat >"$XSESSION_RUNTIME_DIR/browser/xdg-open" <<'SCRIPT'
#!/bin/sh
printf '%s\n' "$1" >>"$XSESSION_OPENED"
SCRIPT
    chmod +x "$XSESSION_RUNTIME_DIR/browser/xdg-open"
    export PATH="$XSESSION_RUNTIME_DIR/browser:$PATH"
}

xsession_opened_count_is() {
    [ "$(wc -l <"$XSESSION_OPENED")" -eq "$1" ]
}

# Waits until the stand-in browser has been asked for this many addresses in all.
xsession_wait_opened() {
    xsession_retry 200 xsession_opened_count_is "$1" || true
}

# The window that has the keyboard focus now.
xsession_active_window() {
    xdotool getactivewindow 2>/dev/null
}

# For xsession_retry, which runs its command anew each time: whether the window is the active
# one, and whether this many windows of the title are shown.
xsession_active_is() {
    [ "$(xsession_active_window)" = "$1" ]
}

xsession_count_is() { # title count
    [ "$(xsession_count_windows "$1")" -eq "$2" ]
}
