#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Pelmora with a screen reader, as a blind user runs it: Orca on the real binary in a private
# session (its own D-Bus session bus and accessibility bus, a virtual display with a window
# manager), with what Orca sends to speech read from its debug output. First the capture is
# shown to work (Tab speaks the next field's name); then a fast typist's amounts and Return
# compute what was typed, round after round, and Orca speaks the total; Ctrl+Shift+C is
# confirmed; F1 opens About, read as a dialog with the program's name and version.
# Usage: screen_reader_e2e.sh PELMORA-BINARY
set -uo pipefail
binary=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/session.sh"

for tool in orca dbus-daemon /usr/libexec/at-spi-bus-launcher; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (packages orca, dbus, at-spi2-core)"; exit 1; }
done

# A private world: home, preferences and a session bus of its own, so that nothing of the user's
# desktop (nor another test's Orca) hears or answers.
world="$XSESSION_RUNTIME_DIR/screen-reader"
mkdir -p "$world/home" "$world/prefs" "$world/bin"
export HOME="$world/home" XDG_CONFIG_HOME="$world/home/.config" XDG_DATA_HOME="$world/home/.local/share"
export XDG_CACHE_HOME="$world/home/.cache"
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$world/bus" 4>"$world/bus.pid" ||
    { echo "no D-Bus session bus"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$world/bus")
bus_pid=$(head -n 1 "$world/bus.pid")

# Orca refuses to start while another Orca of the same user runs anywhere on the machine (it
# asks pgrep); in here it is alone by construction, so its pgrep finds nothing.
printf '#!/bin/sh\nexit 1\n' >"$world/bin/pgrep"
chmod +x "$world/bin/pgrep"

speech="$world/orca.log"
: >"$speech"
python3 "$here/speech_capture.py" "$speech" "$world/tty" &
capture_pid=$!
xsession_retry 200 test -s "$world/tty" || { echo "no terminal for Orca's output"; exit 1; }

# Key echo off: otherwise Orca speaks the names of a shortcut's keys, and a check for a spoken
# confirmation could pass on them. No speech server: everything Orca would say is in its log.
PATH="$world/bin:$PATH" SPEECHD_CMD=/bin/false \
    orca -u "$world/prefs" -d key-echo --debug-file "$(cat "$world/tty")" >"$world/orca.out" 2>&1 &
orca_pid=$!

stop_world() {
    kill "${app_pid:-}" "$orca_pid" 2>/dev/null
    sleep 0.3
    # The accessibility bus the session bus started for Orca and the program, then the bus.
    kill $(/usr/bin/pgrep -P "$bus_pid" 2>/dev/null) 2>/dev/null
    kill "$bus_pid" "$capture_pid" 2>/dev/null
    # Only these: the display and the window manager are still running, and go after.
    wait "$orca_pid" "$capture_pid" ${app_pid:+"$app_pid"} 2>/dev/null
}
xsession_on_exit stop_world

# What Orca has said since a mark (a byte offset in its output), one utterance a line; an
# utterance of several lines (a dialog's texts) is joined into one.
spoken_since() {
    tail -c +"$(($1 + 1))" "$speech" |
        perl -0777 -ne 'while (/SPEECH OUTPUT: \x27(.*?)\x27 ?[\[{]/sg) { ($t = $1) =~ s/\s*\n\s*/ /g; print "$t\n" }'
}
spoken() { spoken_since 0; }
# Marks the present end of the speech; what comes after a mark is what the next step caused.
mark() { stat -c %s "$speech"; }
said_since() { spoken_since "$1" | grep -qF -- "$2"; }
# Waits up to about 15 seconds for Orca to say something containing the text after the mark.
wait_said() { # mark text
    xsession_retry 300 said_since "$1" "$2"
}
# The check, with what Orca did say after the mark when it failed.
check_said() { # what mark text
    if wait_said "$2" "$3"; then
        check_equal "$1" "$3" "$3"
    else
        check_equal "$1" "$3" "$(spoken_since "$2" | tr '\n' '|')"
    fi
}

wait_said 0 "Screen reader on" || { echo "Orca did not start:"; cat "$world/orca.out"; exit 1; }

at=$(mark)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$binary" 2>"$world/pelmora.err" &
app_pid=$!
main=$(xsession_find_window Pelmora 534 224) || exit 1
xsession_retry 100 xsession_active_is "$main"
check_said "Orca reads the price field when the window opens" "$at" "Price text"
keys="Return calculates; Ctrl+Shift+C copies the results; F1 opens About; Ctrl+L opens the licence."
check_said "and the keys that work the window, once" "$at" "$keys"
check_equal "the keys are said once as the window opens" 1 "$(spoken_since "$at" | grep -cF -- "$keys")"

# Orca 48 keeps what it has said of an object (a description, say) for up to two seconds, and
# says it so again: steps that show a change to what it says wait that long first, as any
# person's next step after a window opens does.
orca_forgets() { sleep 2.2; }

# The capture works: Tab speaks the next field's name, Shift+Tab the one before.
orca_forgets
at=$(mark)
xsession_key Tab
check_said "Tab: Orca speaks the tip field's name" "$at" "Tip % text"
at=$(mark)
xsession_key shift+Tab
check_said "Shift+Tab: back to the price field" "$at" "Price text"
check_equal "a move between the fields says the keys no more" "" \
    "$(spoken_since "$at" | grep -F -- "Return calculates")"

# Copy before any Calculate claims no copy.
at=$(mark)
xdotool key ctrl+shift+c
check_said "Ctrl+Shift+C before Calculate: Orca says there is nothing to copy" "$at" \
    "Nothing to copy yet: calculate first"

# A field that starts with an emoji, read at its start by character and by word: Pelmora
# answers, and Backspace over the emoji speaks the emoji.
money=$(printf '\xF0\x9F\x92\xB0')
printf '%s12' "$money" | xclip -selection clipboard
xsession_retry 50 xsession_clipboard_has "${money}12"
xdotool key ctrl+v
sleep 0.5
xdotool key Home
sleep 0.3
xdotool key Right
sleep 0.3
at=$(mark)
xdotool key Left
check_said "Right, Left at the start of \"${money}12\": Orca reads the emoji" "$at" "$money"
at=$(mark)
xdotool key Right BackSpace
check_said "Backspace over the emoji: Orca speaks the emoji" "$at" "$money"
check_equal "and Pelmora still answers: the field holds what is left" "alive" "$(process_state "$app_pid")"
at=$(mark)
xdotool key ctrl+a BackSpace Tab shift+Tab
wait_said "$at" "Price text"

# A fast typist: 12 ms between keys, Return at once after the last amount. Each round starts in
# the empty price field.
round() { # price tip tax total
    local at
    at=$(mark)
    xdotool type --delay 12 "$1	$2	$3"
    xdotool key Return
    check_said "Return after typing $1, $2, $3: Orca speaks the total" "$at" "Total \$$4."
    at=$(mark)
    xdotool key ctrl+shift+c
    check_said "Ctrl+Shift+C: Orca confirms the copy" "$at" "Results copied to the clipboard"
    check_equal "the bill of $1, $2 %, $3 % holds what was typed" "Total   \$$4" \
        "$(xsession_wait_clipboard "Total   \$$4" | tail -n 1)"
    # Back to the empty price field: each field emptied, from the tax field up.
    xdotool key --delay 40 ctrl+a BackSpace shift+Tab ctrl+a BackSpace shift+Tab ctrl+a BackSpace
    wait_said "$at" "Price text"
}
round 80 10 5 92.00
round 100 15 8 123.00
round 250 20 10 325.00
round 7 0 0 7.00
round 64 12.5 7.5 76.80

orca_forgets
at=$(mark)
xsession_key F1
about=$(xsession_find_window About 234 398) || exit 1
check_said "F1: Orca reads About as a dialog, with the name and version" "$at" \
    "About dialog Pelmora version 1.1.0"
check_said "and the credits" "$at" "Written by: Morvayne"
at=$(mark)
xsession_key Escape
check_said "Escape: back in the main window" "$at" "Pelmora frame"
check_said "with the keys that work it" "$at" "$keys"

at=$(mark)
xsession_key ctrl+l
xsession_find_window "License Agreement" 600 576 >/dev/null || exit 1
check_said "Ctrl+L: Orca announces the licence window by its title" "$at" "License Agreement dialog"
# Orca 43 ends the line with a full stop, Orca 47 with a space: the last word whole is what counts.
check_said "and reads its first line whole, emoji and all" "$at" \
    "$(printf '\xF0\x9F\x93\x84') Donationware License Agreement"

# Right, then Left back in front of the first emoji: Orca asks for the word at the start of the
# text, which once never came back.
at=$(mark)
xdotool key Right Right
check_said "Right twice: Orca reads the first letter after the emoji" "$at" "D"
at=$(mark)
xdotool key Left Left
check_said "Left twice: Orca reads the emoji again" "$at" "$(printf '\xF0\x9F\x93\x84')"
# By paragraph: Ctrl+Down twice passes the blank second line to the third, so Down reads the
# fourth; Ctrl+Up twice goes back to the second, so Up reads the first. (Orca 43 says nothing of
# a move by paragraph itself, in any program.)
at=$(mark)
xdotool key ctrl+Down ctrl+Down Down
check_said "Ctrl+Down twice, Down: Orca reads the fourth line" "$at" "Author: Morvayne"
at=$(mark)
xdotool key ctrl+Up ctrl+Up Up
check_said "Ctrl+Up twice, Up: Orca reads the first line" "$at" "Donationware License Agreement"
at=$(mark)
xsession_key Escape
check_said "Escape still closes the licence: Orca is back in the price field" "$at" "Price text"

echo "--- what Orca said"
spoken
check_done
