#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads every #include "…" under src/ and checks that the folders form layers: nothing of the lab core
(src/lab) includes the window (src/window), and no folders include each other, directly or round a loop.
Prints the graph of the folders' includes, one arrow a line, and any fault; exits 1 on a fault."""
import re
import sys
from pathlib import Path

src = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src")
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
# The include roots: a file's own folder first, then the window's and the core's. The core's build has no
# window root, but an include that only the window's root resolves is still an arrow back to be named.
roots = [src / "window", src / "lab"]


def folder_of(path):
    return path.parent.relative_to(src).as_posix()


def resolve(name, file):
    for root in [file.parent, *roots]:
        if (root / name).is_file():
            return root / name
    return None


edges = {}
faults = []
for file in sorted(src.rglob("*")):
    if file.suffix not in (".h", ".cpp") or "core-guard" in file.parts:
        continue
    for name in include.findall(file.read_text(encoding="utf-8")):
        target = resolve(name, file)
        if target is None:
            continue  # generated (.moc) or Qt's own
        a, b = folder_of(file), folder_of(target)
        if a != b:
            edges.setdefault(a, set()).add(b)
        if a.startswith("lab") and b.startswith("window"):
            faults.append(f"{file.relative_to(src)} of the core includes {target.relative_to(src)} of the window")

for a in sorted(edges):
    for b in sorted(edges[a]):
        print(f"{a} -> {b}")

# A loop at the level of the leaf folders is a loop at every level above them too.
state = {}


def visit(node, path):
    state[node] = "open"
    for nxt in sorted(edges.get(node, ())):
        if state.get(nxt) == "open":
            faults.append("folders include each other round a loop: " + " -> ".join(path[path.index(nxt):] + [nxt]))
        elif nxt not in state:
            visit(nxt, path + [nxt])
    state[node] = "done"


for node in sorted(edges):
    if node not in state:
        visit(node, [node])

for fault in faults:
    print("check-layers:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
