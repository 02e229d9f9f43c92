#!/usr/bin/env python3
"""Makes the web page's site from its staged files (the build runs it after the link).

The game, the page's script and its style sheet get their content's hash in their names, so a
host can let browsers keep them for a year and a new build is never mixed with an old one;
index.html, sw.js and the manifest keep theirs, and index.html names the hashed files. sw.js
learns the whole set, under a cache name of its own. Beside each text and WebAssembly file go
its brotli and gzip forms, for a host that serves them to browsers that take them.

  scripts/web-site.py [--brotli PROGRAM] [--gzip PROGRAM] STAGE SITE
"""

import argparse
import hashlib
import json
import os
import re
import subprocess
import sys
from pathlib import Path

# The files that change with every build and are named by their content.
HASHED = ("velquara.js", "velquara.wasm", "page.js", "page.css")
# The files the site keeps under their own names.
FIXED = ("manifest.webmanifest", "favicon.png", "icon-192.png", "icon-512.png",
         "icon-maskable-512.png", "apple-touch-icon.png")
COMPRESSED = (".html", ".js", ".css", ".wasm", ".webmanifest")
# What index.html names: an attribute's whole value.
ATTRIBUTE = re.compile(r'(\s(?:src|href|data-[a-z-]+)=")([^"]*)(")')
# A name an older build gave, with its content's hash or (before there were hashes) without.
OURS = re.compile(r"^(?:velquara(?:\.[0-9a-f]{8})?\.(?:js|wasm)|page(?:\.[0-9a-f]{8})?\.(?:js|css))"
                  r"(?:\.br|\.gz)?$")


def digest(data: bytes) -> str:
    return hashlib.sha256(data).hexdigest()


def hashed_name(name: str, data: bytes) -> str:
    stem, ext = name.rsplit(".", 1)
    return f"{stem}.{digest(data)[:8]}.{ext}"


def write(path: Path, data: bytes) -> None:
    """Written aside and moved in, so a server never sends half a file."""
    part = path.with_name(path.name + ".part")
    part.write_bytes(data)
    os.replace(part, path)


def compress(path: Path, brotli: str, gzip: str) -> None:
    for suffix, command in ((".br", [brotli, "-Z", "-f", "-o"]), (".gz", None)):
        out = path.with_name(path.name + suffix)
        part = out.with_name(out.name + ".part")
        if command is None:
            with open(part, "wb") as sink:
                subprocess.run([gzip, "-9", "--no-name", "--stdout", str(path)], stdout=sink,
                               check=True)
        else:
            subprocess.run(command + [str(part), str(path)], check=True)
        os.replace(part, out)


def page(index: str, names: dict, wasm_size: int) -> str:
    """index.html with the hashed names; a staged file it does not name fails the build."""
    used = set()

    def rename(match):
        value = match.group(2)
        if value in names:
            used.add(value)
            value = names[value]
        return match.group(1) + value + match.group(3)

    index = ATTRIBUTE.sub(rename, index)
    missing = sorted(set(names) - used)
    if missing:
        raise SystemExit(f"web-site: index.html does not name {', '.join(missing)}")
    # The download's true length: a host that compresses sends a smaller Content-Length.
    index, count = re.subn(r'data-wasm-size="[0-9]*"', f'data-wasm-size="{wasm_size}"', index)
    if count != 1:
        raise SystemExit("web-site: index.html has no data-wasm-size for the loading bar")
    return index


def main(argv) -> int:
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--brotli", default="brotli")
    parser.add_argument("--gzip", default="gzip")
    parser.add_argument("stage", type=Path)
    parser.add_argument("site", type=Path)
    args = parser.parse_args(argv[1:])
    stage, site = args.stage, args.site
    site.mkdir(parents=True, exist_ok=True)

    names = {}
    for name in HASHED:
        data = (stage / name).read_bytes()
        names[name] = hashed_name(name, data)
        write(site / names[name], data)
    for name in FIXED:
        write(site / name, (stage / name).read_bytes())
    index = page((stage / "index.html").read_text(encoding="utf-8"), names,
                 (stage / "velquara.wasm").stat().st_size)
    write(site / "index.html", index.encode("utf-8"))

    # The worker's cache holds this set and no other: its name changes with any file of it.
    files = ["./"] + sorted(names.values()) + list(FIXED)
    contents = [index.encode("utf-8")] + [(site / f).read_bytes() for f in files[1:]]
    version = digest(b"".join(digest(c).encode() for c in contents))[:16]
    worker = (stage / "sw.js").read_text(encoding="utf-8")
    site_json = json.dumps({"version": version, "files": files})
    if worker.count("VELQUARA_SITE") != 1:
        raise SystemExit("web-site: sw.js must name VELQUARA_SITE once")
    write(site / "sw.js", worker.replace("VELQUARA_SITE", site_json).encode("utf-8"))

    kept = set(names.values()) | set(FIXED) | {"index.html", "sw.js"}
    for name in sorted(kept):
        if name.endswith(COMPRESSED):
            compress(site / name, args.brotli, args.gzip)
    kept |= {n + s for n in kept for s in (".br", ".gz")}
    # An older build's hashed files go; anything else in the folder is not ours to remove.
    for entry in site.iterdir():
        if entry.name not in kept and (OURS.match(entry.name) or entry.name.endswith(".part")):
            entry.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
