"""Shared pieces of the Velquara artwork: palette, gradients, glyphs, key faces and the SVG writer."""
import os
import re

import measure
from tables import BUTTONS, REPO

# generate.py may point this elsewhere (e.g. to compare a run with the committed pictures)
OUT = os.path.join(REPO, "assets", "pictures")
WRITTEN = []  # pictures written this run
TITLE_FONT = "Romande ADF Std"      # fonts-adf-romande
LABEL_FONT = "Linux Biolinum O"     # fonts-linuxlibertine
NUM_FONT = "Linux Libertine O"     # fonts-linuxlibertine

# palette
LAPIS_D, LAPIS, LAPIS_L = "#0a1a3f", "#1c3f8f", "#3f6fd0"
GOLD_D, GOLD, GOLD_L, GOLD_W = "#6b4a12", "#c8962e", "#f2cf6e", "#fff3c4"
SAND_D, SAND, SAND_L = "#8a6a3a", "#c9a46a", "#e6cc98"
TURQ, CARN, INK = "#23a89a", "#b8382a", "#1a1208"

# gradient / filter library, included on demand by id
LIB = {
 "gGold": '<linearGradient id="gGold" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff0b0"/><stop offset=".35" stop-color="#f0c85a"/><stop offset=".7" stop-color="#b9862a"/><stop offset="1" stop-color="#7a5214"/></linearGradient>',
 "gGoldH": '<linearGradient id="gGoldH" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#8a5e18"/><stop offset=".3" stop-color="#f3d27a"/><stop offset=".5" stop-color="#fff3c4"/><stop offset=".7" stop-color="#e9bb50"/><stop offset="1" stop-color="#7a5214"/></linearGradient>',
 "gGoldR": '<radialGradient id="gGoldR" cx=".4" cy=".35" r=".75"><stop offset="0" stop-color="#fff6cf"/><stop offset=".45" stop-color="#f0c85a"/><stop offset="1" stop-color="#8a5e18"/></radialGradient>',
 "gBevel": '<linearGradient id="gBevel" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff0b0"/><stop offset=".5" stop-color="#c8962e"/><stop offset="1" stop-color="#5a3c0c"/></linearGradient>',
 "gLapis": '<linearGradient id="gLapis" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3f6fd0"/><stop offset=".55" stop-color="#1c3f8f"/><stop offset="1" stop-color="#0c1f52"/></linearGradient>',
 "gLapisR": '<radialGradient id="gLapisR" cx=".5" cy=".4" r=".7"><stop offset="0" stop-color="#2f5cb8"/><stop offset=".6" stop-color="#16357a"/><stop offset="1" stop-color="#08163a"/></radialGradient>',
 "gTurq": '<linearGradient id="gTurq" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7fe0d0"/><stop offset=".5" stop-color="#23a89a"/><stop offset="1" stop-color="#0f5c55"/></linearGradient>',
 "gCarn": '<linearGradient id="gCarn" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f08a6a"/><stop offset=".5" stop-color="#b8382a"/><stop offset="1" stop-color="#5e1410"/></linearGradient>',
 "gSand": '<linearGradient id="gSand" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#e8cf9c"/><stop offset=".5" stop-color="#cfaa6c"/><stop offset="1" stop-color="#a47b42"/></linearGradient>',
 "gReel": '<linearGradient id="gReel" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#b8975c"/><stop offset=".12" stop-color="#dcc494"/><stop offset=".5" stop-color="#f6ead0"/><stop offset=".88" stop-color="#dcc494"/><stop offset="1" stop-color="#b8975c"/></linearGradient>',
 "pFiber": '<pattern id="pFiber" width="120" height="8" patternUnits="userSpaceOnUse"><path d="M0 2.5H120M0 6.5H120" stroke="#8a6a3a" stroke-opacity=".07" stroke-width="1"/><path d="M10 4.5H50M70 0.5H112" stroke="#fff" stroke-opacity=".18"/></pattern>',
 "fShadow": '<filter id="fShadow" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur in="SourceAlpha" stdDeviation="2.2"/><feOffset dx="2" dy="3" result="b"/><feFlood flood-color="#2a1a06" flood-opacity=".55"/><feComposite in2="b" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>',
 "fGlow": '<filter id="fGlow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur in="SourceGraphic" stdDeviation="3"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>',
 "fSoft": '<filter id="fSoft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>',
 "fEmboss": '<filter id="fEmboss" x="-10%" y="-10%" width="120%" height="120%"><feGaussianBlur in="SourceAlpha" stdDeviation="1"/><feOffset dx="1.2" dy="1.6" result="b"/><feFlood flood-color="#000" flood-opacity=".6"/><feComposite in2="b" operator="in"/><feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>',
 "pStone": '<pattern id="pStone" width="64" height="48" patternUnits="userSpaceOnUse"><rect width="64" height="48" fill="#cfa96c"/><path d="M0 .5H64M0 24.5H64M16.5 0V24M48.5 24V48" stroke="#8a6636" stroke-width="1.2" stroke-opacity=".55"/><path d="M0 1.5H64M0 25.5H64M17.5 0V24M49.5 24V48" stroke="#f4dcaa" stroke-opacity=".45"/><circle cx="7" cy="11" r="1" fill="#8a6636" fill-opacity=".35"/><circle cx="38" cy="7" r=".8" fill="#8a6636" fill-opacity=".3"/><circle cx="29" cy="36" r="1.1" fill="#8a6636" fill-opacity=".3"/><circle cx="57" cy="40" r=".7" fill="#fff" fill-opacity=".3"/><path d="M30 15l6 2M5 39l5-1" stroke="#8a6636" stroke-opacity=".3"/></pattern>',
 "pLapisFleck": '<pattern id="pLapisFleck" width="40" height="40" patternUnits="userSpaceOnUse"><circle cx="6" cy="9" r=".9" fill="#f2cf6e" fill-opacity=".55"/><circle cx="27" cy="4" r=".6" fill="#f2cf6e" fill-opacity=".45"/><circle cx="19" cy="25" r="1" fill="#f2cf6e" fill-opacity=".4"/><circle cx="35" cy="33" r=".7" fill="#fff" fill-opacity=".35"/><circle cx="9" cy="34" r=".5" fill="#f2cf6e" fill-opacity=".5"/></pattern>',
}

# small hieroglyphs in a 20 x 20 box, drawn as filled/stroked paths (colour from currentColor)
GLYPHS = {
 "ankh": '<path d="M10 2.2c-2.6 0-4 2-4 4.2 0 1.9 1.4 3.4 2.7 4.4H3.8v2h5.2V19h2v-6.2h5.2v-2h-4.9c1.3-1 2.7-2.5 2.7-4.4 0-2.2-1.4-4.2-4-4.2zm0 2c1.2 0 1.9 1 1.9 2.3 0 1.4-1 2.7-1.9 3.6-.9-.9-1.9-2.2-1.9-3.6 0-1.3.7-2.3 1.9-2.3z"/>',
 "eye": '<path d="M2 9.5c3-3.5 12-3.8 16 0-4 2.6-12 2.7-16 0zm1-3.2c3.5-2.6 10.5-3 15-.4l-.4 1c-4.3-2-10.3-1.8-14 .4zM8.5 11.5l-1.5 6h1.6l1.4-5.4zM12 11.7c.5 2.2 2 3.4 4 3.1.4 1.4-.6 2.6-2.2 2.4l.3-1c.8 0 1-.4.9-.8-2 0-3.5-1.4-4-3.4z"/><circle cx="10" cy="9.4" r="2" fill-opacity="0"/>',
 "reed": '<path d="M9 19c.2-5 0-10-2.6-16.5 3.6 3 5 7.5 5.6 12.5l-.4 4z"/><path d="M7.5 10.5l-3.5-2M8.5 14l-3-1" stroke="currentColor" stroke-width="1"/>',
 "water": '<path d="M1 10l2-2.2 2 2.2 2-2.2 2 2.2 2-2.2 2 2.2 2-2.2 2 2.2 2-2.2 1 1.2" fill="none" stroke="currentColor" stroke-width="1.6"/><path d="M1 14l2-2.2 2 2.2 2-2.2 2 2.2 2-2.2 2 2.2 2-2.2 2 2.2 2-2.2 1 1.2" fill="none" stroke="currentColor" stroke-width="1.6"/>',
 "bird": '<path d="M4 6.5c0-1.7 1.4-2.6 2.8-2.3L9 5.2 7.4 6c.9 2.6 3 4 6.7 5.5L19 16h-3.8l-3-2.5L11 19H9.5l.7-5.8C7 12.6 4.7 10.2 4 6.5z"/>',
 "djed": '<path d="M8 3h4v2h3v1.6h-3v1h3v1.6h-3v1h3v1.6h-3V18h3v1.5H5V18h3v-6.2H5v-1.6h3v-1H5V7.6h3v-1H5V5h3z"/>',
 "sun": '<circle cx="10" cy="9" r="5"/><path d="M2 17h16v1.6H2z"/>',
 "feather": '<path d="M10.5 1.5c2.7 2.5 3.2 6.7 2.3 11.4L11 19h-1l.6-6.2C8 11 7 7 8.3 4.4c.5-1.1 1.3-2.1 2.2-2.9z"/>',
 "lotus": '<path d="M10 3c1.6 2.2 2 4.8 1.3 8 1.6-1.9 3.6-3 6-3.2-1 3.6-3.8 6.2-7.3 6.9-3.5-.7-6.3-3.3-7.3-6.9 2.4.2 4.4 1.3 6 3.2C8 7.8 8.4 5.2 10 3zM9.3 15h1.4v4H9.3z"/>',
 "snake": '<path d="M3 17h11c3 0 3.5-3.4 1-4.2-2.2-.7-4.6.3-6.5-.5C7 11.5 7 9 9 8.4c1.6-.5 2.3.7 3.7.2.9-.3 1.3-1.3.8-2.1-.6-1-2.3-1.3-3.3-.4l-.6-.8c1.6-1.4 4-1 5 .6.8 1.4.1 3.2-1.5 3.6-1.4.4-2.3-.6-3.5-.3-.9.3-.9 1.4.1 1.8 1.6.7 4 0 6 .7 3.6 1.4 3 6.1-1.7 6.3H3z"/>',
 "basket": '<path d="M2 10h16c0 4.5-3.6 7.5-8 7.5S2 14.5 2 10z"/>',
 "hand": '<path d="M2 12.5c2-1.2 4.2-1.6 6.7-1.5h5c1 0 1.8-.4 2.6-1.1l.9.8-.5.6h1.6c.5 0 .9.4.9.9s-.4.9-.9.9H8.8c-2.5 0-4.4.6-6.2 1.6z"/>',
}

def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")

def used_ids(body):
    return set(re.findall(r'url\(#([A-Za-z0-9_]+)\)', body)) | set(re.findall(r'href="#([A-Za-z0-9_]+)"', body))

def glyph_defs(ids):
    out = []
    for g, d in GLYPHS.items():
        if "h_" + g in ids:
            out.append('<symbol id="h_%s" viewBox="0 0 20 20">%s</symbol>' % (g, d))
    return out

def svg(name, w, h, body, extra_defs="", comment="", origin=(0, 0)):
    """Write NAME.svg. origin is where the window draws the picture, so a key's
    data-rect (window pixels) can be matched to the face inside the picture."""
    ids = used_ids(body + extra_defs)
    defs = [LIB[k] for k in LIB if k in ids] + glyph_defs(ids)
    # library entries may reference each other
    ids2 = used_ids("".join(defs))
    defs = [LIB[k] for k in LIB if k in ids or k in ids2] + glyph_defs(ids)
    head = ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="%d" height="%d" viewBox="0 0 %d %d" data-origin="%d %d">\n'
            % (w, h, w, h, origin[0], origin[1]))
    if comment:
        head += "<!-- %s -->\n" % comment
    txt = head + "<defs>" + "".join(defs) + extra_defs + "</defs>\n" + body + "\n</svg>\n"
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(txt)
    WRITTEN.append(name)
    return txt

def frieze(x, y, w, size, color, seq=("ankh", "eye", "reed", "djed", "bird", "sun", "feather", "lotus"), gap=4):
    """A row of hieroglyphs; returns svg."""
    out = []
    n = int((w + gap) // (size + gap))
    if n <= 0:
        return ""
    used = n * size + (n - 1) * gap
    x0 = x + (w - used) / 2
    for i in range(n):
        g = seq[i % len(seq)]
        out.append('<use href="#h_%s" x="%.1f" y="%.1f" width="%g" height="%g"/>' % (g, x0 + i * (size + gap), y, size, size))
    return '<g fill="%s" color="%s">%s</g>' % (color, color, "".join(out))

def vfrieze(x, y, h, size, color, seq=("ankh", "eye", "reed", "djed", "bird", "sun", "feather", "lotus"), gap=4):
    out = []
    n = int((h + gap) // (size + gap))
    used = n * size + (n - 1) * gap
    y0 = y + (h - used) / 2
    for i in range(n):
        g = seq[i % len(seq)]
        out.append('<use href="#h_%s" x="%.1f" y="%.1f" width="%g" height="%g"/>' % (g, x, y0 + i * (size + gap), size, size))
    return '<g fill="%s" color="%s">%s</g>' % (color, color, "".join(out))

def goldframe(x, y, w, h, r=6, sw=3):
    """gold bevelled frame line around a box"""
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="#3a2606" stroke-width="%g"/>'
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="none" stroke="url(#gBevel)" stroke-width="%g"/>') % (
        x, y, w, h, r, sw + 2, x, y, w, h, r, sw)

# button faces: style -> (fill gradient stops top..bottom, text colour)
BTN_STYLES = {
 "lapis": ("#4d7fe0", "#1f4aa6", "#0c2462", "#fff3c4"),
 "turq":  ("#6fe0cc", "#1f9a8c", "#0b4f49", "#fffbe8"),
 "carn":  ("#f29a78", "#c0432f", "#5e1410", "#fff3c4"),
 "gold":  ("#fff3c4", "#e2b24a", "#8a5e18", "#2a1804"),
 "sand":  ("#f0dcb0", "#c9a46a", "#7e5c2c", "#2a1804"),
 "dark":  ("#34405e", "#1a2236", "#0a0e18", "#f2cf6e"),
}

def btn_grad(style):
    a, b, c, _ = BTN_STYLES[style]
    return ('<linearGradient id="b_%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset=".5" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>') % (style, a, b, c)

def key_rect(name, origin=(0, 0)):
    """The key's rectangle in the picture's own coordinates."""
    x, y, w, h = BUTTONS[name]
    return x - origin[0], y - origin[1], w, h

KEYED = []   # keys given a face this run

def keyed(name, face):
    """Tag a drawn face with its key, so the faces can be checked against the control table."""
    KEYED.append(name)
    return '<g id="key-%s" data-rect="%d %d %d %d">%s</g>' % ((name,) + BUTTONS[name] + (face,))

def key_button(name, label, style="lapis", origin=(0, 0), extra="", **kw):
    """A button face drawn exactly over key NAME's rectangle, tagged; extra is drawn on top inside the tag."""
    x, y, w, h = key_rect(name, origin)
    return keyed(name, button(x, y, w, h, label, style, **kw) + extra)

def button(x, y, w, h, label, style="lapis", size=None, sub=None, font=None, r=5, lines=None, sub_size=None, sub_squeeze=1):
    """A raised button face filling exactly the rectangle x,y,w,h.

    sub is a smaller word under the label, sub_size high, its width times sub_squeeze: a word
    too wide for a small key is narrowed rather than shrunk past reading."""
    tc = BTN_STYLES[style][3]
    font = font or LABEL_FONT
    o = []
    o.append('<g>')
    o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#2a1a04"/>' % (x, y, w, h, r))
    o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#gBevel)"/>' % (x + 1, y + 1, w - 2, h - 2, r - 1))
    o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#b_%s)"/>' % (x + 3.5, y + 3.5, w - 7, h - 7, max(r - 2.5, 1), style))
    # gloss
    o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#fff" fill-opacity=".16"/>' % (x + 5, y + 4.5, w - 10, (h - 9) * 0.42, max(r - 3, 1)))
    if lines is None:
        lines = [label] if label else []
    size = size or min(15, h * 0.45)
    shadow = "#000" if style not in ("gold", "sand") else "#fff"
    so = ".55" if style not in ("gold", "sand") else ".45"
    n = len(lines)
    lh = size * 1.02
    cy = y + h / 2 - (n - 1) * lh / 2 + size * 0.35
    if sub:
        # capitals stand about .7 of the size high; the label and the word under it are
        # centred on the face together, with a gap of a quarter of the label between
        ss = sub_size or size * 0.62
        gap = size * 0.25
        cy = y + h / 2 - (0.7 * size + gap + 0.7 * ss) / 2 + 0.7 * size
    for i, t in enumerate(lines):
        yy = cy + i * lh
        o.append('<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="%g" text-anchor="middle" fill="%s" fill-opacity="%s">%s</text>' % (x + w / 2 + .8, yy + 1, font, size, shadow, so, esc(t)))
        o.append('<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="%g" text-anchor="middle" fill="%s">%s</text>' % (x + w / 2, yy, font, size, tc, esc(t)))
    if sub:
        left, right = measure.ink(sub, LABEL_FONT, ss)
        sx = x + w / 2 - sub_squeeze * (left + right) / 2
        o.append('<text transform="translate(%g %g) scale(%g 1)" font-family="%s" font-weight="bold" font-size="%g" fill="%s" fill-opacity=".9">%s</text>' % (
            sx, cy + gap + 0.7 * ss, sub_squeeze, LABEL_FONT, ss, tc, esc(sub)))
    o.append('</g>')
    return "".join(o)
