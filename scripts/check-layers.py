#!/usr/bin/env python3
"""Checks the include rules of the source tree.

- The lower folders know nothing of the game: evaluation/, sound/, ui/ and platform/ include
  nothing from game/; and the game library (game/, evaluation/, display/, ui/, sound/, and
  platform/ outside its sdl/ backend) includes no SDL, SQLite or browser header.
- No file-level include cycles anywhere in the tree.
Prints each fault and exits 1 when there is one.
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FOLDERS = ["app", "bench", "display", "evaluation", "game", "platform", "resources", "sound",
           "tests", "tools", "ui"]
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
NO_GAME = ("evaluation/", "sound/", "ui/", "platform/")
GAME_LIBRARY = ("game/", "evaluation/", "display/", "ui/", "sound/", "platform/")
FOREIGN = re.compile(r"^(SDL|sqlite3|emscripten)")


def sources():
    for folder in FOLDERS:
        for dirpath, _, files in os.walk(os.path.join(ROOT, folder)):
            for f in files:
                if f.endswith((".h", ".cpp")):
                    path = os.path.relpath(os.path.join(dirpath, f), ROOT)
                    with open(os.path.join(ROOT, path), encoding="utf-8") as src:
                        yield path, INCLUDE.findall(src.read())


def main():
    faults = []
    graph = {}
    for path, includes in sources():
        graph[path] = [i for i in includes if os.path.exists(os.path.join(ROOT, i))]
        for inc in includes:
            if path.startswith(NO_GAME) and inc.startswith("game/"):
                faults.append(f"{path}: includes {inc}")
            in_library = path.startswith(GAME_LIBRARY) and not path.startswith(
                ("platform/sdl/", "platform/web/", "platform/store/"))
            if in_library and FOREIGN.match(inc):
                faults.append(f"{path}: the game library includes {inc}")

    # Depth-first search for a cycle; reports each one once, by its first file.
    state = {}
    def visit(node, stack):
        state[node] = 1
        stack.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == 1:
                cycle = stack[stack.index(nxt):] + [nxt]
                faults.append("include cycle: " + " -> ".join(cycle))
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = 2
    for node in sorted(graph):
        if node not in state:
            visit(node, [])

    for f in faults:
        print("layers:", f)
    print(f"layers: {len(graph)} files, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
