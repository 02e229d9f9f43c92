"""How wide a word comes out, measured by drawing it with rsvg-convert, the renderer the build
uses, so that a label can be fitted to its key with the very fonts the player sees.

librsvg places text-anchor="middle" as if the text were never narrowed by a transform, so a
narrowed word is placed from its measured ink instead.
"""
import functools
import os
import struct
import subprocess
import tempfile
import zlib

ZOOM = 4  # measured at four times the size, for quarter-pixel widths


def _png_rows(data):
    """Rows of (r, g, b, a) bytes of an 8-bit RGBA PNG, as rsvg-convert writes them."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    i, idat = 8, b""
    while i < len(data):
        n, kind = struct.unpack(">I4s", data[i:i + 8])
        chunk = data[i + 8:i + 8 + n]
        i += 12 + n
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            assert (depth, colour, interlace) == (8, 6, 0), "unexpected PNG from rsvg-convert"
        elif kind == b"IDAT":
            idat += chunk
    raw, stride, bpp = zlib.decompress(idat), w * 4, 4
    rows, prev, p = [], bytearray(stride), 0
    for _ in range(h):
        f, line = raw[p], bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, rows


@functools.lru_cache(maxsize=None)
def ink(text, font, size, weight="bold", spacing=0):
    """(left, right): where the ink of TEXT starts and ends, in pixels from the x it is drawn at
    with text-anchor="start" (and letter-spacing SPACING)."""
    origin = 2 * size
    width = int(origin + (size + spacing) * len(text) + 2 * size)
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
           '<text x="%g" y="%g" font-family="%s" font-weight="%s" font-size="%g" letter-spacing="%g">%s</text></svg>' % (
               width * ZOOM, 3 * size * ZOOM, origin * ZOOM, 2 * size * ZOOM, font, weight, size * ZOOM, spacing * ZOOM,
               text.replace("&", "&amp;").replace("<", "&lt;")))
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "word.svg")
        with open(src, "w") as f:
            f.write(svg)
        try:
            png = subprocess.run(["rsvg-convert", src], stdout=subprocess.PIPE, check=True).stdout
        except FileNotFoundError:
            raise SystemExit("rsvg-convert not found: the labels are measured with it (apt-get install librsvg2-bin)")
    w, rows = _png_rows(png)
    columns = [x for x in range(w) if any(row[4 * x + 3] > 96 for row in rows)]
    if not columns:
        raise SystemExit("the font %r drew nothing for %r" % (font, text))
    return (columns[0] / ZOOM - origin, (columns[-1] + 1) / ZOOM - origin)


def width(text, font, size, weight="bold", spacing=0):
    left, right = ink(text, font, size, weight, spacing)
    return right - left
