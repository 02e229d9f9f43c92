#!/usr/bin/env python3
"""Write every Velquara picture (assets/pictures/*.svg) from these scripts.

    python3 tools/art/generate.py                  # rewrite assets/pictures
    python3 tools/art/generate.py DIR              # write the pictures to DIR instead
    python3 tools/art/generate.py --tables FILE    # the tables from FILE, not from the built tool

Key rectangles, paylines, reel places and prizes come from the game's own tables, as
`velquara-resources tables --json` prints them (see tables.py): build the game first, and
run this again whenever one of those tables changes. The tool is build/velquara-resources
unless VELQUARA_RESOURCES names another. FONTS.txt is kept by hand. Words that must fit a key
are measured with rsvg-convert, the build's renderer, so it must be installed.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import tables  # noqa: E402


def main(argv):
    args = argv[1:]
    tables_file = None
    if "--tables" in args[:-1]:
        i = args.index("--tables")
        tables_file = args[i + 1]
        del args[i:i + 2]
    if len(args) > 1 or (args and args[0].startswith("-")):
        sys.exit(__doc__)
    tables.load(tables_file)
    # these draw from the tables as they load
    import common
    import anim
    import main_screen
    import screens
    import symbols
    if args:
        common.OUT = os.path.abspath(args[0])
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
    # and every picture the game loads needs exactly one SVG
    if sorted(common.WRITTEN) != sorted(tables.PICTURES):
        sys.exit("pictures do not match the game's picture table: missing %s, not loaded %s, doubled %s" % (
            sorted(set(tables.PICTURES) - set(common.WRITTEN)), sorted(set(common.WRITTEN) - set(tables.PICTURES)),
            sorted({p for p in common.WRITTEN if common.WRITTEN.count(p) > 1})))
    written = sorted(f for f in os.listdir(common.OUT) if f.endswith(".svg"))
    print("%d pictures in %s" % (len(written), common.OUT))
    stray = sorted(f for f in before if f.endswith(".svg") and f not in written)
    if stray:
        print("not written by this run (left alone): " + " ".join(stray))


if __name__ == "__main__":
    main(sys.argv)
