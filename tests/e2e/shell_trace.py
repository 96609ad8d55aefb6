#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
"""Reads a Wayland client's protocol trace (WAYLAND_DEBUG=client) for what the program asked of
the compositor about its windows, each window known by its title.

Usage: shell_trace.py TRACE geometry TITLE  -> "x y width height": the window geometry in force
                                               at each commit of that window's surface, one
                                               line per different one, in order
       shell_trace.py TRACE menu            -> "TITLE x y" for each window menu asked for
       shell_trace.py TRACE parent TITLE    -> the title of the window it named as its parent,
                                               the last time it was shown"""
import re
import sys

REQUEST = re.compile(r"-> (\w+@\d+)\.(\w+)\((.*)\)\s*$")
OBJECT_HASH = re.compile(r"\b([a-z_0-9]+)#(\d+)")


def read(path):
    surfaces = {}  # xdg_surface -> wl_surface
    toplevels = {}  # xdg_toplevel -> xdg_surface
    titles = {}  # xdg_toplevel -> title
    pending = {}  # xdg_surface -> geometry sent since the last commit
    applied = {}  # xdg_surface -> geometry in force
    geometries, menus, parents = {}, [], {}

    def surface_title(xdg_surface):
        for toplevel, surface in toplevels.items():
            if surface == xdg_surface:
                return titles.get(toplevel)
        return None

    with open(path, errors="replace") as trace:
        for line in trace:
            # libwayland writes objects as interface@id up to 1.22, as interface#id after.
            line = OBJECT_HASH.sub(r"\1@\2", line)
            found = REQUEST.search(line)
            if not found:
                continue
            target, request, arguments = found.groups()
            args = [a.strip() for a in arguments.split(",")]
            if request == "get_xdg_surface":
                surfaces[args[0].split()[-1]] = args[1]
            elif request == "get_toplevel":
                toplevels[args[0].split()[-1]] = target
            elif request == "set_title":
                titles[target] = arguments.strip('"')
            elif request == "set_window_geometry":
                pending[target] = " ".join(args)
            elif request == "set_parent":
                parents[target] = args[0]  # titled later, when it is shown
            elif request == "show_window_menu":
                menus.append(f"{titles.get(target)} {args[2]} {args[3]}")
            elif request == "commit":
                for xdg_surface, wl_surface in surfaces.items():
                    if wl_surface != target:
                        continue
                    if xdg_surface in pending:
                        applied[xdg_surface] = pending.pop(xdg_surface)
                    title = surface_title(xdg_surface)
                    if title and xdg_surface in applied:
                        seen = geometries.setdefault(title, [])
                        if not seen or seen[-1] != applied[xdg_surface]:
                            seen.append(applied[xdg_surface])
    return geometries, menus, {titles.get(child): titles.get(parent)
                               for child, parent in parents.items()}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    geometries, menus, parents = read(sys.argv[1])
    what = sys.argv[2]
    if what == "geometry":
        print("\n".join(geometries.get(sys.argv[3], [])))
    elif what == "menu":
        print("\n".join(menus))
    elif what == "parent":
        print(parents.get(sys.argv[3]) or "")
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
