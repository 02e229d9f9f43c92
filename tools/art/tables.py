"""The game's own tables, as the built game reports them.

The artwork draws key faces under the button rectangles, the line shapes on the
paylines screen and the prizes on the pay table. Keeping a second copy here would
let the pictures drift from the game, so every run asks `velquara-resources tables
--json` for them (or reads that output from a file). Rebuild the tool after changing
a table, or the pictures follow the old one.

load() must run before the modules that draw are imported: they take these names
at import.
"""
import json
import os
import subprocess

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PROGRAM = os.path.join(REPO, "build", "velquara-resources")

# the keys the art relies on; an older tool without them gets a clear message
NEEDED = ("controls", "paylines", "symbols", "reel_strip", "line_pays", "scatter_pays", "free_games",
          "line_colours", "reels", "lamps", "meter_windows",
          "pictures", "icon")

BUTTONS = {}        # name -> (x, y, w, h) in window pixels, in form order
PAYLINES = []       # twenty strings of five row letters T / M / B, line 1 first
PAY_GROUPS = []     # the line symbols in the order of the pay table's rows
LINE_PAYS = {}      # group name -> six prizes for runs 0..5
SCATTER_PAYS = []   # prizes for 0..5 pyramids in view
FREE_GAMES = {}     # multiplier, games_per_trigger, trigger_pyramids, animate_pyramids
STRIP = []          # symbol names at stops 1..24
REEL_LEFT = []      # x of each reel
ROW_TOP = []        # y of the top, middle and bottom rows
LINE_COLOURS = []   # "#rrggbb" of each line's lamp and path, line 1 first
LAMPS = {}          # line -> ("L" or "R", y of its badge's centre in window pixels)
LAMP_COLUMN = {}    # left (by side "L", "R"), top, width, height, badge_height, pitch
METER_WINDOWS = {}  # name -> (x, y, w, h) of the dark window a meter is written in
PICTURES = []       # every picture the game loads, then its icon
PICTURE_SIZE = {}   # name -> (width, height) of the surface the game makes of it


class TableError(SystemExit):
    pass


def _run(program):
    if not os.path.isfile(program) or not os.access(program, os.X_OK):
        raise TableError("%s not found: build it (cmake -S . -B build -G Ninja && cmake --build build), point "
                         "VELQUARA_RESOURCES at it, or give --tables FILE" % program)
    done = subprocess.run([program, "tables", "--json"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise TableError("%s tables --json failed (status %d): %s" % (
            program, done.returncode, done.stderr.decode(errors="replace").strip()))
    return done.stdout.decode(), program


def load(tables_file=None):
    """Fill the tables from TABLES_FILE (JSON), else from $VELQUARA_RESOURCES or build/velquara-resources."""
    if tables_file:
        try:
            with open(tables_file, encoding="utf-8") as f:
                text, source = f.read(), tables_file
        except OSError as e:
            raise TableError("cannot read the tables: %s" % e)
    else:
        text, source = _run(os.environ.get("VELQUARA_RESOURCES") or PROGRAM)
    try:
        t = json.loads(text)
    except ValueError as e:
        raise TableError("%s: not the tables JSON: %s" % (source, e))
    missing = [k for k in NEEDED if k not in t]
    if missing:
        raise TableError("%s: no %s in the tables; rebuild velquara-resources" % (source, ", ".join(missing)))

    BUTTONS.clear()
    BUTTONS.update((c["name"], (c["x"], c["y"], c["w"], c["h"])) for c in t["controls"])
    PAYLINES[:] = ["".join("TMB"[row] for row in line) for line in t["paylines"]]
    # the line symbols are the ones with a row of line pays, numbered by that row
    PAY_GROUPS[:] = list(t["line_pays"])
    if PAY_GROUPS != t["symbols"][:len(PAY_GROUPS)]:
        raise TableError("%s: pay rows %s are not the line symbols %s" % (source, PAY_GROUPS, t["symbols"]))
    LINE_PAYS.clear()
    LINE_PAYS.update(t["line_pays"])
    SCATTER_PAYS[:] = t["scatter_pays"]
    FREE_GAMES.clear()
    FREE_GAMES.update(t["free_games"])
    STRIP[:] = t["reel_strip"]
    REEL_LEFT[:] = t["reels"]["left"]
    ROW_TOP[:] = t["reels"]["row_top"]
    LINE_COLOURS[:] = t["line_colours"]
    lamps = t["lamps"]
    LAMPS.clear()
    LAMPS.update((i + 1, ({"left": "L", "right": "R"}[lamp["side"]], lamp["y"])) for i, lamp in enumerate(lamps["lines"]))
    METER_WINDOWS.clear()
    METER_WINDOWS.update((name, (l, t, r - l, b - t)) for name, (l, t, r, b) in t["meter_windows"].items())
    LAMP_COLUMN.clear()
    LAMP_COLUMN.update(left=dict(zip("LR", lamps["column_left"])), top=lamps["column_top"], width=lamps["column_width"],
                       height=lamps["column_height"], badge_height=lamps["badge_height"], pitch=lamps["pitch"])
    PICTURES[:] = [p["name"] for p in t["pictures"]] + [t["icon"]["name"]]
    PICTURE_SIZE.clear()
    PICTURE_SIZE.update((p["name"], (p["width"], p["height"])) for p in t["pictures"] + [t["icon"]])
