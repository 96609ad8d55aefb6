#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
"""Finds where a window appeared between two screenshots of a desktop: the smallest rectangle
holding every changed pixel whose row and column both changed over at least MINIMUM pixels.
A small change (the pointer, a title bar turning inactive, a label in a panel) stays below
that along one side and is left out. Prints "x y width height", or nothing and status 1.

Usage: changed_area.py BEFORE.ppm AFTER.ppm [MINIMUM]"""
import os
import sys

# The screenshot reader of the Wayland tests' window finder.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from find_frame import read_ppm  # noqa: E402


def changed_area(before, after, minimum):
    width, height, old = before
    width_after, height_after, new = after
    if (width, height) != (width_after, height_after):
        sys.exit("the screenshots differ in size")
    changed = [[old[3 * (y * width + x):3 * (y * width + x) + 3] !=
                new[3 * (y * width + x):3 * (y * width + x) + 3] for x in range(width)]
               for y in range(height)]
    rows = [sum(row) >= minimum for row in changed]
    columns = [sum(changed[y][x] for y in range(height)) >= minimum for x in range(width)]
    xs = [x for x in range(width) if columns[x]
          and any(changed[y][x] and rows[y] for y in range(height))]
    ys = [y for y in range(height) if rows[y]
          and any(changed[y][x] and columns[x] for x in range(width))]
    if not xs or not ys:
        return None
    return xs[0], ys[0], xs[-1] - xs[0] + 1, ys[-1] - ys[0] + 1


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    minimum = int(sys.argv[3]) if len(sys.argv) == 4 else 150
    area = changed_area(read_ppm(sys.argv[1]), read_ppm(sys.argv[2]), minimum)
    if area is None:
        sys.exit(1)
    print(*area)


if __name__ == "__main__":
    main()
