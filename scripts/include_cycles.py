#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
"""Finds #include circles among the runtime's files.

A header and its source file count as one module (platform/qt/desktop_window.h and .cpp are
"platform/qt/desktop_window"), so a circle is also found where two sources include each
other's headers. Prints every circle and exits 1 if there is one.
Usage: include_cycles.py [ROOT] (default: the repository's platform/ folder)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def modules(root: pathlib.Path, repo: pathlib.Path) -> dict:
    graph = {}
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        module = str(path.relative_to(repo).with_suffix(""))
        edges = graph.setdefault(module, set())
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            included = str(pathlib.Path(target).with_suffix(""))
            if included != module and (repo / target).exists():
                edges.add(included)
    return graph


def circles(graph: dict) -> list:
    """Tarjan's strongly connected components; each with more than one module is a circle."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for succ in sorted(graph.get(node, ())):
            if succ not in index:
                visit(succ)
                low[node] = min(low[node], low[succ])
            elif succ in on_stack:
                low[node] = min(low[node], index[succ])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def main() -> int:
    repo = pathlib.Path(__file__).resolve().parent.parent
    root = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else repo / "platform"
    graph = modules(root, repo)
    found = circles(graph)
    for component in found:
        print("include circle: " + " <-> ".join(component))
    if not found:
        print(f"no include circle among the {len(graph)} modules under {root.relative_to(repo)}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
