#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
"""Finds a window on a screenshot by its frame: a rectangle of the given outer size whose
one-pixel edge is a single colour all round and fully visible, but for its top corners, which
may be rounded (up to ROUNDING pixels of the edge from each top corner are not looked at), and
for the edge beside a title bar of another colour: the top edge and the sides down to the same
row may be a second colour. Prints "x y" of its top-left
corner, or nothing and status 1. The screenshot is read as a binary PPM (P6) from the file
given; `convert shot.png ppm:shot.ppm` makes one.

Usage: find_frame.py SHOT.ppm WIDTH HEIGHT"""
import sys


def read_ppm(path):
    with open(path, "rb") as stream:
        data = stream.read()
    fields, position = [], 0
    while len(fields) < 4:  # magic, width, height, maximum
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit("not an 8-bit binary PPM: " + path)
    return int(fields[1]), int(fields[2]), data[position + 1:]


ROUNDING = 8


def find(width, height, pixels, frame_width, frame_height):
    stride = width * 3

    def pixel(x, y):
        return pixels[y * stride + x * 3:y * stride + x * 3 + 3]

    rounding = min(ROUNDING, (frame_width - 1) // 2, frame_height - 1)
    for y in range(height - frame_height + 1):
        bottom = pixels[(y + frame_height - 1) * stride:(y + frame_height) * stride]
        top = pixels[y * stride:(y + 1) * stride]
        for x in range(width - frame_width + 1):
            # The bottom corners are square: the bottom-left one gives the edge's colour.
            colour = bottom[x * 3:x * 3 + 3]
            right = (x + frame_width - 1) * 3
            if bottom[right:right + 3] != colour or colour == b"\0\0\0":
                continue
            if bottom[x * 3:right + 3] != colour * frame_width:
                continue
            upper = top[(x + rounding) * 3:(x + rounding) * 3 + 3]
            if top[(x + rounding) * 3:right + 3 - rounding * 3] != \
                    upper * (frame_width - 2 * rounding):
                continue
            left = [pixel(x, y + dy) for dy in range(rounding, frame_height)]
            if left != [pixel(x + frame_width - 1, y + dy) for dy in range(rounding, frame_height)]:
                continue
            # The sides: the top edge's colour beside the title bar, then the bottom edge's.
            switch = left.index(colour)
            if left[:switch] == [upper] * switch and left[switch:] == [colour] * (len(left) - switch):
                return x, y
    return None


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    found = find(*read_ppm(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]))
    if not found:
        return 1
    print(*found)
    return 0


if __name__ == "__main__":
    sys.exit(main())
