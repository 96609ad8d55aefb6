#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
"""Copies what a program writes to a pseudo-terminal into a file as it comes.

Orca writes its debug output (with every "SPEECH OUTPUT" line) line by line only to a terminal;
to a plain file it goes in 8 KB blocks, far too late to follow. Usage: speech_capture.py OUT
NAME-FILE: writes the terminal's path to NAME-FILE once it is ready, then copies until killed.
"""
import os
import sys
import tty

out, name_file = sys.argv[1], sys.argv[2]
master, slave = os.openpty()
tty.setraw(slave)  # no "\r" added, nothing echoed
with open(name_file + ".part", "w") as f:
    f.write(os.ttyname(slave) + "\n")
os.rename(name_file + ".part", name_file)
with open(out, "ab", buffering=0) as f:
    while True:
        try:
            data = os.read(master, 65536)
        except OSError:
            break
        if not data:
            break
        f.write(data)
