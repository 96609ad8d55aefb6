#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# A paste of 10 MB into a field, on the real binary on a virtual display: the field keeps the
# first 32,767 characters, as a platform's single-line field would, a paste of emoji past the
# limit is cut on a whole character, and the program's memory stays within 50 MB of what it was
# before. Usage: big_paste_e2e.sh PELMORA-BINARY
set -uo pipefail
binary=$1
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }

"$binary" &
pid=$!
main=$(xsession_find_window Pelmora 534 224) || exit 1
xsession_retry 100 xsession_active_is "$main"
before=$(resident_kib "$pid")

# Ten megabytes of digits; the price field has the focus from the start.
head -c 10485760 /dev/zero | tr '\0' '7' >"$XSESSION_RUNTIME_DIR/paste"
xclip -selection clipboard -i "$XSESSION_RUNTIME_DIR/paste"
xsession_key ctrl+v
# What the field holds, copied back out of it.
xclip -selection clipboard -i /dev/null
xsession_key ctrl+a ctrl+c
xsession_retry 200 xsession_clipboard_has 7
held=$(xclip -o -selection clipboard | wc -c)
check_equal "the field holds the first 32,767 characters" 32767 "$held"
# 16,384 emoji are 32,768 UTF-16 units, one more than the field takes: the cut keeps 16,383
# whole emoji and no half of the last one, so what is copied back is valid UTF-8 throughout.
python3 -c "import sys; sys.stdout.write('\U0001F600' * 16384)" >"$XSESSION_RUNTIME_DIR/emoji"
xclip -selection clipboard -i "$XSESSION_RUNTIME_DIR/emoji"
xsession_key ctrl+a ctrl+v
xclip -selection clipboard -i /dev/null
xsession_key ctrl+a ctrl+c
xsession_retry 200 xsession_clipboard_has $'\U0001F600'
check_equal "the field keeps 16,383 whole emoji and no half of one" "16383 whole" \
    "$(xclip -o -selection clipboard | python3 -c "
import sys
text = sys.stdin.buffer.read().decode('utf-8', 'replace')
print(text.count('\U0001F600'), 'whole' if set(text) == {'\U0001F600'} else 'and ' + repr(set(text) - {'\U0001F600'}))")"

after=$(resident_kib "$pid")
growth=$(((after - before) / 1024))
echo "resident memory: $((before / 1024)) MiB before the paste, $((after / 1024)) MiB after"
# AddressSanitizer keeps freed memory in quarantine (256 MiB by default), so the bound holds for
# the ordinary build only; the sanitizers' own checks stand for the other.
# The whole of ldd's list is read: grep -q would stop at the first match, and ldd, cut off,
# would fail the pipe under pipefail.
if ldd "$binary" 2>/dev/null | grep -c libasan >/dev/null; then
    echo "skipped: the memory bound, in a build with AddressSanitizer"
else
    check_equal "memory grows by at most 50 MiB" yes \
        "$([ "$growth" -le 50 ] && echo yes || echo "no: $growth MiB")"
fi

xsession_close "$main"
status=0
xsession_wait_exit "$pid" || status=$?
check_equal "closing the main window ends the process with status 0" 0 "$status"
check_done
