#!/usr/bin/env python3
"""Checks the include rules of the source tree.

The layers, from the bottom: the platform's interfaces (platform/); the valuation
(evaluation/); the rules (rules/); the display (display/) and the sound cues (sound/); the
game's face (game/). The platform's backends (platform/support, soft, store, headless, sdl,
web) know only the interfaces and each other as listed. The hosts and tools on top (app/,
tools/, bench/, tests/, resources/) may include anything.

- A file includes only its own folder and the folders listed below it in LAYERS.
- The folders' include graph, as the files draw it, has no cycle.
- No file-level include cycles anywhere in the tree.
- Nothing under the game's face includes an SDL, SQLite or browser header.
Prints each fault and exits 1 when there is one.
"""
import os
import re
import sys

# The tree checked: this script's own, or the folder given (the check's own test).
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))
FOLDERS = ["app", "bench", "display", "evaluation", "game", "platform", "resources", "rules",
           "sound", "tests", "tools"]
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
FOREIGN = re.compile(r"^(SDL|sqlite3|emscripten)")

# Each layer and the folders it may include besides its own.
LAYERS = {
    "platform": [],
    "evaluation": ["platform"],
    "rules": ["platform", "evaluation"],
    "display": ["platform", "evaluation", "rules"],
    "sound": ["platform", "rules"],
    "game": ["platform", "evaluation", "rules", "display", "sound"],
    "platform/support": ["platform"],
    "platform/soft": ["platform", "platform/support"],
    "platform/store": ["platform"],
    "platform/headless": ["platform", "platform/support", "platform/soft", "platform/store"],
    "platform/sdl": ["platform", "platform/support", "platform/soft"],
    "platform/web": ["platform", "platform/support", "platform/soft", "platform/store"],
}
# Below the hosts: none of these may name SDL, SQLite or the browser.
PORTABLE = ("platform", "evaluation", "rules", "display", "sound", "game", "platform/support",
            "platform/soft", "platform/headless")


def folder_of(path):
    """The layer a file belongs to, or its top folder when it is a host's."""
    parts = path.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0]


def sources():
    for folder in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            if "node_modules" in dirpath:
                continue
            for f in files:
                if f.endswith((".h", ".cpp")):
                    path = os.path.relpath(os.path.join(dirpath, f), ROOT)
                    with open(os.path.join(ROOT, path), encoding="utf-8") as src:
                        yield path, INCLUDE.findall(src.read())


def find_cycles(graph, faults, what):
    """Depth-first search; reports each cycle once, from the first node that closes it."""
    state = {}

    def visit(node, stack):
        state[node] = 1
        stack.append(node)
        for nxt in sorted(graph.get(node, ())):
            if state.get(nxt) == 1:
                faults.append(f"{what} cycle: " + " -> ".join(stack[stack.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = 2

    for node in sorted(graph):
        if node not in state:
            visit(node, [])


def main():
    faults = []
    files = {}
    folders = {}
    for path, includes in sources():
        files[path] = [i for i in includes if os.path.exists(os.path.join(ROOT, i))]
        here = folder_of(path)
        for inc in includes:
            if here in PORTABLE and FOREIGN.match(inc):
                faults.append(f"{path}: {here}/ includes {inc}")
        for inc in files[path]:
            there = folder_of(inc)
            if there == here:
                continue
            folders.setdefault(here, set()).add(there)
            if here in LAYERS and there not in LAYERS[here]:
                faults.append(f"{path}: {here}/ includes {inc}, which is not below it")

    find_cycles(folders, faults, "folder")
    find_cycles(files, faults, "include")

    for f in faults:
        print("layers:", f)
    print(f"layers: {len(files)} files in {len(folders)} folders, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
