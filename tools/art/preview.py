#!/usr/bin/env python3
"""Render the pictures and put together screens the way the game shows them.

    python3 tools/art/preview.py [OUTDIR] [--pictures DIR] [--tables FILE]

OUTDIR (default /tmp/velquara-preview) receives one PNG per picture plus comp_*.png
composites: main screen with reels and lamps, menu panels over it, the gamble table
with a card, the lamp pictures side by side and the animation sheets enlarged.
Composites outline every key rectangle from the control table in magenta, so a face
that drifted off its key shows at a glance. The reels show the game's own strip, and
the tables come from the built game as for generate.py. Needs rsvg-convert and
ImageMagick.
"""
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import tables  # noqa: E402
from tables import BUTTONS, REPO, STRIP  # noqa: E402  (filled in by tables.load)

# layout takes the lamp columns from the tables as it loads, so it is imported only once they are in


def run(cmd):
    subprocess.check_call(cmd)


def render_all(src, out):
    names = sorted(f[:-4] for f in os.listdir(src) if f.endswith(".svg"))
    for n in names:
        run(["rsvg-convert", os.path.join(src, n + ".svg"), "-o", os.path.join(out, n + ".png")])
    return names


def outline(cmd, keys):
    cmd += ["-fill", "none", "-stroke", "#ff00ff", "-strokewidth", "1"]
    for k in keys:
        x, y, w, h = BUTTONS[k]
        cmd += ["-draw", "rectangle %d,%d %d,%d" % (x, y, x + w - 1, y + h - 1)]


def meters(cmd, values):
    cmd += ["-font", "DejaVu-Sans", "-pointsize", "24", "-fill", "rgb(250,250,250)", "-stroke", "none"]
    for v, x, y in values:
        cmd += ["-annotate", "+%d+%d" % (x, y + 26), v]


def main_screen(P, out, stops, left, right, keys=(), values=(("5000", 110, 42), ("20", 378, 42), ("150", 632, 42))):
    from layout import REELX, ROWY
    cmd = ["convert", P("BACKDROP")]
    for r, n in enumerate(stops):
        for j, row in enumerate("TMB"):
            cmd += [P(STRIP[(n - 2 + j) % len(STRIP)]), "-geometry", "+%d+%d" % (REELX[r], ROWY[row]), "-composite"]
    cmd += [P(left), "-geometry", "+10+104", "-composite", P(right), "-geometry", "+752+104", "-composite"]
    meters(cmd, values)
    outline(cmd, keys)
    run(cmd + [out])


def over(P, base, out, pictures, keys):
    cmd = ["convert", base]
    for name, (x, y) in pictures:
        cmd += [P(name), "-geometry", "+%d+%d" % (x, y), "-composite"]
    outline(cmd, keys)
    run(cmd + [out])


def gamble(P, out, card, keys):
    cmd = ["convert", P("DOUBLEBACKDROP"), P(card), "-geometry", "+325+170", "-composite"]
    for i, s in enumerate(["PRECLUBS", "PREDIAMONDS", "PREHEARTS", "PREDIAMONDS", "PRESPADES"]):
        cmd += ["(", P(s), "-resize", "30x30", ")", "-geometry", "+%d+415" % (295 + 45 * i), "-composite"]
    meters(cmd, (("25", 400, 60), ("50", 140, 230), ("100", 660, 230)))
    outline(cmd, keys)
    run(cmd + [out])


def main(argv):
    args = [a for a in argv[1:]]
    src = os.path.join(REPO, "assets", "pictures")
    if "--pictures" in args:
        i = args.index("--pictures")
        src = args[i + 1]
        del args[i:i + 2]
    tables_file = None
    if "--tables" in args[:-1]:
        i = args.index("--tables")
        tables_file = args[i + 1]
        del args[i:i + 2]
    tables.load(tables_file)
    from layout import ABOUT_AT, GAMBLE, LEFT_PICS, MAIN, MENU, MENU_AT, RIGHT_PICS, SPEED, SPEED_AT
    out = args[0] if args else "/tmp/velquara-preview"
    for tool in ("rsvg-convert", "convert"):
        if not shutil.which(tool):
            sys.exit("%s not found: apt-get install -y librsvg2-bin imagemagick" % tool)
    os.makedirs(out, exist_ok=True)
    render_all(src, out)

    def P(name):
        return os.path.join(out, name + ".png")

    def O(name):
        return os.path.join(out, "comp_" + name + ".png")

    main_screen(P, O("start"), [20, 18, 11, 1, 22], "LEFT", "RIGHT")
    main_screen(P, O("20"), [5, 15, 21, 7, 14], "20LEFT", "20RIGHT", MAIN)
    main_screen(P, O("5"), [20, 19, 21, 1, 2], "05LEFT", "05RIGHT")
    over(P, O("start"), O("menu"), [("MAINMENU", MENU_AT)], MENU)
    over(P, O("start"), O("speed"), [("MAINMENU", MENU_AT), ("REELSPEED", SPEED_AT)], SPEED)
    over(P, O("start"), O("about"), [("MAINMENU", MENU_AT), ("ABOUT", ABOUT_AT)], ["cmdAboutClose"])
    over(P, O("start"), O("paytable"), [("PAYTABLE", (0, 0))], ["cmdPTClose"])
    over(P, O("start"), O("paylines"), [("PAYLINES", (0, 0))], ["cmdPLClose"])
    gamble(P, O("gamble"), "BLANKCARD", GAMBLE)
    gamble(P, O("gamble_card"), "HEARTSCARD", ())
    # every lamp picture side by side, on the reel rows they stand beside
    cmd = ["convert", "-size", "%dx400" % (50 * (len(LEFT_PICS) + len(RIGHT_PICS)) + 10), "xc:#333"]
    for i, (name, _) in enumerate(LEFT_PICS + RIGHT_PICS):
        cmd += [P(name), "-geometry", "+%d+10" % (10 + 50 * i), "-composite"]
    run(cmd + [O("lamps")])
    for sheet in ("ANIM", "PYRANIM"):
        run(["convert", P(sheet), "-filter", "point", "-resize", "200%", O(sheet.lower())])
    print("previews in %s" % out)


if __name__ == "__main__":
    main(sys.argv)
