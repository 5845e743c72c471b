#!/usr/bin/env python3
"""Checks the layers of src/ over its #include lines: no folder includes a folder above it, no two
folders include each other however long the way round, and Qt and SDL headers appear only in the
back ends and the application. Usage: check_includes.py SRC_DIR"""
import os
import re
import sys

# Each folder and the folders it may include, besides itself. The generated headers (res/) are below
# everything; a folder missing here fails the check, so a new one has to be given its place.
MAY_INCLUDE = {
    "": {"app", "platform", "platform/qt", "res"},  # main.cpp
    "app": {"game", "board", "scores", "sound", "rules", "platform", "platform/qt", "platform/sdl", "res"},
    "game": {"board", "scores", "sound", "rules", "platform", "res"},
    "board": {"scores", "rules", "platform", "res"},
    "scores": {"rules", "platform", "res"},
    "sound": {"rules", "platform", "res"},
    "rules": {"platform", "res"},
    "platform/qt": {"platform", "res"},
    "platform/sdl": {"platform", "platform/pulse", "platform/pipewire", "res"},
    "platform/pulse": {"platform", "res"},
    "platform/pipewire": {"platform", "res"},
    "platform": {"res"},
    "res": set(),
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
TOOLKIT = re.compile(r'^\s*#\s*include\s+<(Q[A-Za-z]*|q[a-z]+\.h|SDL[^>]*|pulse/[^>]*|pipewire/[^>]*|spa/[^>]*)>')
# Where Qt, SDL, libpulse and libpipewire headers may be included.
TOOLKIT_FOLDERS = {"", "app", "platform/qt", "platform/sdl", "platform/pulse", "platform/pipewire"}


def folder_edges(src, toolkit):
    """(from folder, to folder) -> the first 'file: include' line that makes the edge. Qt and SDL
    includes outside their folders are added to `toolkit`."""
    edges = {}
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(root, name)
            here = os.path.relpath(root, src).replace(os.sep, "/")
            here = "" if here == "." else here
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if here not in TOOLKIT_FOLDERS and TOOLKIT.match(line):
                        toolkit.append(f"{os.path.relpath(path, src)}:{number}: {line.strip()}")
                    m = INCLUDE.match(line)
                    if not m or "/" not in m.group(1):
                        continue
                    there = m.group(1).rsplit("/", 1)[0]
                    if there != here:
                        where = f"{os.path.relpath(path, src)}:{number}: {line.strip()}"
                        edges.setdefault((here, there), where)
    return edges


def cycles(edges):
    """Every folder cycle, each once, as a list of folders."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
    found, seen = [], set()

    def walk(start, node, path):
        for nxt in sorted(graph.get(node, ())):
            if nxt == start:
                key = frozenset(path)
                if key not in seen:
                    seen.add(key)
                    found.append(path + [start])
            elif nxt not in path and nxt > start:
                walk(start, nxt, path + [nxt])

    for start in sorted(graph):
        walk(start, start, [start])
    return found


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "src")
    toolkit = []
    edges = folder_edges(src, toolkit)
    problems = [f"Qt or SDL outside the back ends: {where}" for where in toolkit]
    for (a, b), where in sorted(edges.items()):
        if a not in MAY_INCLUDE:
            problems.append(f"folder {a or '.'} has no place in the layers: {where}")
        elif b not in MAY_INCLUDE[a]:
            problems.append(f"{a or '.'} may not include {b}: {where}")
    for cycle in cycles(edges):
        steps = [f"  {a} -> {b}: {edges[(a, b)]}" for a, b in zip(cycle, cycle[1:])]
        problems.append("include cycle " + " -> ".join(cycle) + "\n" + "\n".join(steps))
    for problem in problems:
        print(problem)
    if not problems:
        print(f"{len(edges)} folder-to-folder includes, all downward, no cycle")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
