#!/usr/bin/python3
"""Draws which layer includes which, as a Graphviz graph on standard output: one node per layer
(the folders of cmake/Layers.cmake), the program's layers drawn together in one box, an arrow for
every layer whose files include another's headers. Arrows that point up the layer order are drawn
red and listed on standard error, and make the exit code 1.

  tools/include-graph.py > includes.dot && dot -Tsvg includes.dot > includes.svg
"""
import os
import re
import sys

ROOT = os.path.realpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

# From the top down, as cmake/Layers.cmake links them; a display is at the same height as another.
ORDER = [
    ("program/app", "app"), ("program/calculators", "calculators"), ("program/frame", "frame"),
    ("platform/runtime", "runtime"),
    ("platform/display/script", "display"), ("platform/display/desktop", "display"),
    ("platform/display/terminal", "display"), ("platform/display/web", "display"),
    ("platform/device", "device"), ("platform/screen", "screen"), ("platform/shell", "shell"),
    ("platform/controls", "controls"), ("platform/core", "core"),
    ("platform/resources", "resources"), ("platform/instance", "instance"),
    ("platform/gdi", "gdi"), ("platform/loader", "loader"),
    ("platform/include", "include"), ("platform/unicode", "unicode"),
]
HEIGHT = {}
for folder, level in ORDER:
    HEIGHT.setdefault(level, len(HEIGHT))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of_header(header, own):
    """The layer whose folder holds an included header ("core/core.h", "platform/api.h")."""
    for folder, _ in ORDER:
        base = folder.split("/", 1)[1]
        if header.startswith(base + "/") and os.path.exists(os.path.join(ROOT, folder.split("/")[0], header)):
            return folder
    if header.startswith("platform/"):
        return "platform/include"
    return own


def main():
    edges = set()
    for folder, _ in ORDER:
        for directory, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                with open(os.path.join(directory, name), encoding="utf-8") as f:
                    for header in INCLUDE.findall(f.read()):
                        target = layer_of_header(header, folder)
                        if target != folder:
                            edges.add((folder, target))
    level = dict(ORDER)
    upward = sorted((a, b) for a, b in edges
                    if HEIGHT[level[b]] < HEIGHT[level[a]]
                    or (level[a] == level[b] == "display"))
    print("digraph includes {\n  rankdir=TB; node [shape=box];")
    print('  subgraph cluster_program { label="program"; style=filled; color=lightgrey;')
    for folder, _ in ORDER[:3]:
        print(f'    "{folder}";')
    print("  }")
    for a, b in sorted(edges):
        colour = ' [color=red]' if (a, b) in upward else ""
        print(f'  "{a}" -> "{b}"{colour};')
    print("}")
    for a, b in upward:
        print(f"upward include: {a} -> {b}", file=sys.stderr)
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
