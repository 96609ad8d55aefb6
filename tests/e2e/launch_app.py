#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
"""Starts an installed program by its launcher entry as a desktop's launcher does (as
gtk-launch does): through the display's launch context, which on Wayland asks the compositor
for an activation token and hands it to the program (XDG_ACTIVATION_TOKEN, DESKTOP_STARTUP_ID).
Needs GTK 3's introspection data (python3-gi, gir1.2-gtk-3.0); /usr/bin/python3 has it.

Usage: launch_app.py DESKTOP-ENTRY-ID"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, Gio, Gtk  # noqa: E402


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    Gtk.init([])
    try:
        entry = Gio.DesktopAppInfo.new(sys.argv[1])
    except TypeError:  # no such entry
        sys.exit("no launcher entry " + sys.argv[1])
    context = Gdk.Display.get_default().get_app_launch_context()
    if not entry.launch([], context):
        sys.exit("the launch failed")


if __name__ == "__main__":
    main()
