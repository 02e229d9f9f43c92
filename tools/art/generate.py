#!/usr/bin/env python3
"""Write every Velquara picture (assets/pictures/*.svg) from these scripts.

    python3 tools/art/generate.py            # rewrite assets/pictures
    python3 tools/art/generate.py DIR        # write the pictures to DIR instead

Key rectangles, paylines and prizes come from the game's headers (see tables.py),
so run this again whenever one of those tables changes. FONTS.txt is kept by hand.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402
import anim  # noqa: E402
import main_screen  # noqa: E402
import screens  # noqa: E402
import symbols  # noqa: E402


def main(argv):
    if len(argv) > 2 or (len(argv) == 2 and argv[1].startswith("-")):
        sys.exit(__doc__)
    if len(argv) == 2:
        common.OUT = os.path.abspath(argv[1])
    before = set(os.listdir(common.OUT)) if os.path.isdir(common.OUT) else set()
    symbols.make_all()
    main_screen.make_all()
    screens.make_all()
    anim.make_all()
    # every key on the window needs exactly one face somewhere
    faces = sorted(common.KEYED)
    if faces != sorted(common.BUTTONS):
        sys.exit("key faces do not match the control table: missing %s, doubled %s" % (
            sorted(set(common.BUTTONS) - set(faces)), sorted({k for k in faces if faces.count(k) > 1})))
    written = sorted(f for f in os.listdir(common.OUT) if f.endswith(".svg"))
    print("%d pictures in %s" % (len(written), common.OUT))
    stray = sorted(f for f in before if f.endswith(".svg") and f not in written)
    if stray:
        print("not written by this run (left alone): " + " ".join(stray))


if __name__ == "__main__":
    main(sys.argv)
