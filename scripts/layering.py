#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
"""Checks the runtime's layering: its rooms, the one direction between them, and no circle.

The Qt runtime (platform/qt) is split into rooms, one folder each, listed in ROOMS from the
bottom up. A header and its source count as one module (platform/qt/windows/desktop_window.h
and .cpp are "platform/qt/windows/desktop_window"). Two kinds of arrow join modules:
  - an include: a module's files #include another module's header;
  - a call: a module's object file uses a function or variable that another module's object
    file defines (read with nm from the build tree), which also catches a function declared in
    one module's header but defined in another's source.
Each arrow must run within a room or down to a room listed before it; the arrows of both kinds
together must form no circle between modules; and the plug-in control packs
(platform/custom_buttons) may include, of the runtime, only the plug-in interface and reach
only the rooms below it.

Usage: layering.py [BUILD-DIR]  (default build/default). Without the build tree's object files
only the includes are checked. Prints every fault and exits 1 if there is one.
"""
import pathlib
import re
import subprocess
import sys

# The rooms of the runtime, from the bottom up.
ROOMS = [
    "base",           # Qt types, process-wide state and failures, the control classes
    "window_system",  # X11 and Wayland: the only code that speaks either
    "services",       # clipboard, web and mail addresses, pictures
    "controls",       # the base of every control and its native side
    "accessibility",  # what assistive technologies learn of the controls
    "builtin",        # the runtime's own controls
    "windows",        # the window, its registry, the runtime's frame and title bar
    "application",    # the application object, start and end, appearance changes
]
RUNTIME = "platform/qt"
# What a plug-in control pack may include of the runtime, and the rooms its calls may reach.
PLUGIN_PACKS = ["platform/custom_buttons"]
PLUGIN_INTERFACE = {"platform/qt/controls/plugin_interface.h", "platform/qt/controls/desktop_control.h"}
PLUGIN_ROOMS = {"base", "controls"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def room_of(module: str):
    """The room of a runtime module, or None for a module outside the runtime."""
    parts = module.split("/")
    if module.startswith(RUNTIME + "/") and len(parts) > 3:
        return parts[2]
    return None


def includes(repo: pathlib.Path) -> dict:
    """Module -> {included module: the including file}, for every module under platform/."""
    graph = {}
    for path in sorted((repo / "platform").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        source = str(path.relative_to(repo))
        module = str(pathlib.Path(source).with_suffix(""))
        edges = graph.setdefault(module, {})
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            included = str(pathlib.Path(target).with_suffix(""))
            if included != module and (repo / target).exists():
                edges.setdefault(included, source + " includes " + target)
    return graph


def symbols(obj: pathlib.Path):
    """The strong definitions and the undefined references of an object file."""
    listing = subprocess.run(["nm", "-P", str(obj)], capture_output=True, text=True, check=True)
    defined, used = set(), set()
    for line in listing.stdout.splitlines():
        fields = line.split()
        if len(fields) < 2:
            continue
        name, kind = fields[0], fields[1]
        if kind == "U":
            used.add(name)
        elif kind in "TDBR":  # weak and inline definitions belong to every user
            defined.add(name)
    return defined, used


def calls(repo: pathlib.Path, build: pathlib.Path) -> dict:
    """Module -> {called module: the symbol}, from the object files of the build tree."""
    objects = {}
    for obj in build.rglob("*.cpp.o"):
        text = str(obj)
        marker = text.find(".dir/")
        if marker < 0:
            continue
        # The object's source is named relative to its target's source folder; generated
        # sources (the meta-object compiler's) have none in the repository.
        source = text[marker + len(".dir/"):-len(".o")]
        target_dir = pathlib.Path(text[:marker]).parent.parent.relative_to(build)
        path = target_dir / source
        if str(path).startswith("platform/") and (repo / path).exists():
            objects[str(path.with_suffix(""))] = symbols(obj)
    definer = {}
    for module, (defined, _) in objects.items():
        for name in defined:
            definer[name] = module
    graph = {}
    for module, (_, used) in objects.items():
        edges = graph.setdefault(module, {})
        for name in sorted(used):
            other = definer.get(name)
            if other and other != module:
                edges.setdefault(other, name)
    return graph


def demangle(name: str) -> str:
    try:
        return subprocess.run(["c++filt", name], capture_output=True, text=True).stdout.strip()
    except OSError:
        return name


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


def faults(include_graph: dict, call_graph: dict) -> list:
    found = []
    for kind, graph in (("include", include_graph), ("call", call_graph)):
        for module, edges in sorted(graph.items()):
            room = room_of(module)
            for other, why in sorted(edges.items()):
                other_room = room_of(other)
                why = why if kind == "include" else "uses " + demangle(why)
                if room not in ROOMS or other_room not in ROOMS:
                    pass  # reported below, once per module
                elif ROOMS.index(other_room) > ROOMS.index(room):
                    found.append(f"{kind} against the direction: {module} ({room}) -> "
                                 f"{other} ({other_room}): {why}")
                if any(module.startswith(p + "/") for p in PLUGIN_PACKS) and other_room:
                    if kind == "include" and other + ".h" not in PLUGIN_INTERFACE:
                        found.append(f"plug-in reaches past its interface: {why}")
                    if kind == "call" and other_room not in PLUGIN_ROOMS:
                        found.append(f"plug-in calls into {other_room}: {module} {why}")
    for module in sorted(set(include_graph) | set(call_graph)):
        room = room_of(module)
        if module.startswith(RUNTIME + "/") and room not in ROOMS:
            found.append(f"{module}: a runtime module outside every room")
    combined = {}
    for graph in (include_graph, call_graph):
        for module, edges in graph.items():
            combined.setdefault(module, set()).update(edges)
    for component in circles(combined):
        found.append("circle (includes and calls): " + " <-> ".join(component))
    return found


def main() -> int:
    repo = pathlib.Path(__file__).resolve().parent.parent
    build = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else repo / "build/default").resolve()
    include_graph = includes(repo)
    call_graph = calls(repo, build) if build.is_dir() else {}
    found = faults(include_graph, call_graph)
    for fault in found:
        print(fault)
    arrows = sum(len(e) for e in include_graph.values()) + sum(len(e) for e in call_graph.values())
    if not call_graph:
        print(f"no object files under {build}: only the includes were checked")
    if not found:
        print(f"{len(include_graph)} modules in {len(ROOMS)} rooms, {arrows} arrows (includes and "
              "calls): every arrow runs down or within a room, and none makes a circle")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
