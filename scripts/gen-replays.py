#!/usr/bin/env python3
"""Writes replay scripts of mixed play for checking that a change alters nothing.

    python3 scripts/gen-replays.py DIR [--count N] [--seed S]

Each script is DIR/session-NN.script, the same for the same seed. Run each through
build/velquara-replay --seed NN --cues (and --png, --store) before and after a change and
compare the outputs byte for byte; scripts/replay-equivalence.sh does all of it.
"""

import argparse
import os
import random

BETS = ["cmdBet1", "cmdBet2", "cmdBet3", "cmdBet5", "cmdBet10", "cmdBet20"]
LINES = ["cmd1Line", "cmd3Lines", "cmd5Lines", "cmd10Lines", "cmd15Lines", "cmd20Lines"]
GUESSES = ["cmdRed", "cmdBlack", "cmdHearts", "cmdDiamonds", "cmdClubs", "CmdSpades"]
MENU = [("cmdPayTable", "cmdPTClose"), ("cmdPaylines", "cmdPLClose"),
        ("cmdAbout", "cmdAboutClose")]
SPEEDS = ["cmdRS1", "cmdRS2", "cmdRS3", "cmdRS4", "cmdRS5"]
AUTO_COUNT = ["cmdAuto10", "cmdAuto25"]
AUTO_LIMIT = ["cmdAutoNoLimit", "cmdAutoLimit100", "cmdAutoLimit1000", "cmdAutoLimit10000"]
# Stops that win something: runs of one symbol from the left, and pyramids for free games.
WINNING = [[1, 13, 19, 2, 2], [1, 1, 1, 1, 1], [3, 3, 3, 3, 3], [20, 20, 20, 1, 1],
           [20, 20, 20, 20, 20], [2, 2, 2, 2, 2], [5, 14, 5, 14, 5], [19, 20, 21, 2, 2]]


def stops(rng, out):
    if rng.random() < 0.5:
        s = rng.choice(WINNING)
    else:
        s = [rng.randint(1, 24) for _ in range(5)]
    out.append("stops " + " ".join(map(str, s)))


def play(rng, out):
    # The 20-line key is cmdSpin.
    key = rng.choice(LINES)
    if key == "cmd20Lines":
        key = "cmdSpin"
    if rng.random() < 0.3:
        out.append("click " + rng.choice(BETS))
    stops(rng, out)
    out.append("click " + key)
    if rng.random() < 0.3:
        out.append("frames %d" % rng.randint(1, 90))
        out.append("dump")
    out.append("settle 3000000")


def gamble(rng, out):
    out.append("click cmdDouble")
    out.append("frames 1")
    for _ in range(rng.randint(1, 5)):
        out.append("card %d" % rng.randint(1, 4))
        out.append("click " + rng.choice(GUESSES))
        out.append("frames %d" % rng.randint(1, 80))
        if rng.random() < 0.3:
            out.append("dump")
    if rng.random() < 0.5:
        out.append("click cmdTakeWin")
    out.append("settle 3000000")


def menu(rng, out):
    out.append("click cmdMenu")
    out.append("frames 1")
    opened, closer = rng.choice(MENU)
    out += ["click " + opened, "frames 2", "dump", "click " + closer]
    if rng.random() < 0.5:
        out += ["click cmdReelSpeed", "frames 1", "click " + rng.choice(SPEEDS), "frames 1"]
    out += ["click cmdCloseMenu", "frames 1"]


def recall(rng, out):
    out += ["click cmdMenu", "frames 1", "click cmdRecall", "frames 1", "dump"]
    for _ in range(rng.randint(1, 6)):
        out.append("click " + rng.choice(["cmdRecallOlder", "cmdRecallOlder", "cmdRecallNewer",
                                          "cmdRecallSpinOn", "cmdRecallSpinBack"]))
        out.append("frames 1")
        out.append("dump")
    out += ["click cmdRecallClose", "frames 1"]


def autoplay(rng, out):
    out += ["click cmdAutoplay", "frames 1", "click " + rng.choice(AUTO_COUNT),
            "click " + rng.choice(AUTO_LIMIT), "frames 1", "dump"]
    for _ in range(rng.randint(3, 8)):
        stops(rng, out)
    out += ["click cmdAutoStart", "frames %d" % rng.randint(200, 1500), "dump"]
    if rng.random() < 0.5:
        out.append("click cmdAutoplay")
    out.append("settle 3000000")


def session(rng):
    out = ["# generated", "click Command1", "frames %d" % rng.randint(1, 400)]
    for _ in range(rng.randint(6, 14)):
        what = rng.random()
        if what < 0.45:
            play(rng, out)
            if rng.random() < 0.35:
                gamble(rng, out)
        elif what < 0.6:
            menu(rng, out)
        elif what < 0.8:
            recall(rng, out)
        elif what < 0.9:
            autoplay(rng, out)
        else:
            out.append("click Command1")
        if rng.random() < 0.4:
            out.append("dump")
        if rng.random() < 0.2:
            out.append("meters")
    out += ["settle 3000000", "dump", "meters"]
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dir")
    parser.add_argument("--count", type=int, default=48)
    parser.add_argument("--seed", type=int, default=20261213)
    args = parser.parse_args()
    os.makedirs(args.dir, exist_ok=True)
    rng = random.Random(args.seed)
    for n in range(args.count):
        with open(os.path.join(args.dir, "session-%02d.script" % n), "w") as f:
            f.write(session(rng))


if __name__ == "__main__":
    main()
