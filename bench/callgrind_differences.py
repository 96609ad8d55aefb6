#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
"""Where one callgrind profile spends more than another: the libraries and the functions whose
exclusive instruction counts differ most, the program's count against the floor's. A profile may
be several dumps of one run, their file names joined by commas; their counts are added.
Usage: callgrind_differences.py PROGRAM-PROFILE FLOOR-PROFILE [ROWS]   (default 10 rows)
"""
import collections
import re
import sys

NAMED = re.compile(r"(c?)(ob|fn)=\((\d+)\)(?: (.*))?")


def exclusive_costs(paths):
    """Exclusive instruction counts by library and by (library, function), over the dumps."""
    by_library, by_function = collections.Counter(), collections.Counter()
    for path in paths.split(","):
        add_exclusive_costs(path, by_library, by_function)
    return by_library, by_function


def add_exclusive_costs(path, by_library, by_function):
    names = {"ob": {}, "fn": {}}
    library = function = None
    after_calls = False
    with open(path, errors="replace") as profile:
        for line in profile:
            match = NAMED.match(line)
            if match:
                called, kind, number, name = match.groups()
                if name:
                    names[kind][number] = name.strip()
                if not called:
                    if kind == "ob":
                        library = names["ob"].get(number)
                    else:
                        function = names["fn"].get(number)
                continue
            if line.startswith("calls="):
                after_calls = True  # the next cost line is the call's inclusive cost
                continue
            if line[:1].isdigit() or line[:1] in "+-*":
                if after_calls:
                    after_calls = False
                    continue
                fields = line.split()
                if len(fields) >= 2 and fields[1].isdigit():
                    by_library[library] += int(fields[1])
                    by_function[(library, function)] += int(fields[1])


def largest_differences(program, floor, rows):
    difference = collections.Counter({key: program[key] - floor[key] for key in program | floor})
    return difference.most_common(rows)


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    rows = int(sys.argv[3]) if len(sys.argv) == 4 else 10
    program_libraries, program_functions = exclusive_costs(sys.argv[1])
    floor_libraries, floor_functions = exclusive_costs(sys.argv[2])
    print(f"{'more':>12} {'program':>12} {'floor':>12}  library")
    for library, more in largest_differences(program_libraries, floor_libraries, rows):
        print(f"{more:>12,} {program_libraries[library]:>12,} {floor_libraries[library]:>12,}"
              f"  {(library or '?').rsplit('/', 1)[-1]}")
    print(f"\n{'more':>12}  function [library]")
    for (library, function), more in largest_differences(program_functions, floor_functions, rows):
        print(f"{more:>12,}  {(function or '?')[:80]} [{(library or '?').rsplit('/', 1)[-1]}]")


if __name__ == "__main__":
    main()
