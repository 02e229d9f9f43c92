#!/usr/bin/env python3
"""Renders the charts of `velquara-par --report` to PNG pictures for the README.

usage: python3 scripts/report-pictures.py [--par EXE] [--page FILE] [OUT]

Writes the page with EXE (default build/velquara-par, at its default seed and sessions) or
reads FILE, then draws each chart with rsvg-convert into OUT (default docs/) as
report-return.png, report-spread.png, report-free-games.png and report-sessions-100.png,
-500.png and -1000.png.
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile

NAMES = ["report-return", "report-spread", "report-free-games",
         "report-sessions-100", "report-sessions-500", "report-sessions-1000"]
PAPER = "#f6ead0"  # the page's panels, from its style


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--par", default=os.path.join(root, "build", "velquara-par"))
    parser.add_argument("--page", help="a page already written, in place of running --par")
    parser.add_argument("out", nargs="?", default=os.path.join(root, "docs"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as scratch:
        page = args.page
        if page is None:
            page = os.path.join(scratch, "report.html")
            subprocess.run([args.par, "--report", page], check=True)
        with open(page, encoding="ascii") as f:
            html = f.read()
        charts = re.findall(r"<svg viewBox=\"0 0 (\d+) (\d+)\"(.*?)</svg>", html, re.S)
        if len(charts) != len(NAMES):
            sys.exit("report-pictures: %d charts in the page, %d expected" % (len(charts), len(NAMES)))
        for name, (width, height, body) in zip(NAMES, charts):
            # On its own a picture needs the namespace, the panel under it and the page's type.
            svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %s %s" width="%s" '
                   'height="%s" font-family="DejaVu Sans, Verdana, sans-serif">'
                   '<rect width="100%%" height="100%%" fill="%s"/>%s</svg>'
                   % (width, height, width, height, PAPER, body.split(">", 1)[1]))
            source = os.path.join(scratch, name + ".svg")
            with open(source, "w", encoding="ascii") as f:
                f.write(svg)
            target = os.path.join(args.out, name + ".png")
            subprocess.run(["rsvg-convert", "-o", target, source], check=True)
            print(target)


if __name__ == "__main__":
    main()
