"""Reel symbol drawings (120 x 120), as SVG fragments, and the symbol pictures themselves."""
from common import *

def reel_bg():
    return '<rect width="120" height="120" fill="url(#gReel)"/><rect width="120" height="120" fill="url(#pFiber)"/>'

# ---------------------------------------------------------------- TUT
TUT_DEFS = (
 '<linearGradient id="tFace" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#a8731c"/><stop offset=".3" stop-color="#f4cf68"/><stop offset=".55" stop-color="#ffe9a6"/><stop offset=".8" stop-color="#e0a93c"/><stop offset="1" stop-color="#8a5a14"/></linearGradient>'
 '<pattern id="tStripe" width="120" height="7" patternUnits="userSpaceOnUse"><rect width="120" height="7" fill="#e7b748"/><rect y="3.6" width="120" height="3.4" fill="#1f3f95"/><rect y="3.6" width="120" height=".8" fill="#0b1b4a"/></pattern>'
 '<pattern id="tBeard" width="12" height="5" patternUnits="userSpaceOnUse"><rect width="12" height="5" fill="#e7b748"/><rect y="2.5" width="12" height="2.5" fill="#1f3f95"/></pattern>'
 '<linearGradient id="tShade" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#000" stop-opacity=".35"/><stop offset=".3" stop-color="#000" stop-opacity="0"/><stop offset=".7" stop-color="#000" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity=".4"/></linearGradient>'
)
TUT_NEMES = "M60 7C38 7 28 17 26 35L21 64 12 101H108L99 64 94 35C92 17 82 7 60 7Z"
TUT_FACE = "M60 27C46 27 40 35 40 50 40 70 48 84 60 86 72 84 80 70 80 50 80 35 74 27 60 27Z"

def tut_art():
    # the collar runs past the cell; cut it at the cell's foot before the shadow is cast, so
    # the shadow is the same whether the cell stands alone (TUT) or on the animation sheet
    o = ['<g filter="url(#fShadow)"><g clip-path="url(#tCell)">']
    # nemes headdress
    o.append('<path d="%s" fill="url(#tStripe)" stroke="#4a3008" stroke-width="1.6"/>' % TUT_NEMES)
    o.append('<path d="%s" fill="url(#tShade)"/>' % TUT_NEMES)
    # collar (usekh) under the chin
    o.append('<path d="M12 101C24 92 40 88 60 88S96 92 108 101L111 126H9Z" fill="#1f3f95" stroke="#4a3008" stroke-width="1.4"/>')
    for i, (c, w) in enumerate((("#f2cf6e", 3.2), ("#23a89a", 3.2), ("#c0432f", 3), ("#f2cf6e", 3.2), ("#23a89a", 3))):
        yy = 95 + i * 5
        o.append('<path d="M%g %gQ60 %g %g %g" fill="none" stroke="%s" stroke-width="%g" stroke-dasharray="3 1.2"/>' % (12 + i * 0.4, yy + 8, yy - 8 + i * 1.2, 108 - i * 0.4, yy + 8, c, w))
    # inner frame of the face: gold lappet edges
    o.append('<path d="M38 36C34 48 34 66 38 80L44 90H76L82 80C86 66 86 48 82 36Z" fill="#c8962e" stroke="#4a3008" stroke-width="1"/>')
    # face
    o.append('<path d="%s" fill="url(#tFace)" stroke="#5a3a0a" stroke-width="1.2"/>' % TUT_FACE)
    # brow band
    o.append('<path d="M40 33C46 28 74 28 80 33L81 37C74 33 46 33 39 37Z" fill="#f2cf6e" stroke="#5a3a0a" stroke-width=".8"/>')
    # ears
    o.append('<path d="M39 50c-4-1-5 3-4 7 1 4 3 6 5 5zM81 50c4-1 5 3 4 7-1 4-3 6-5 5z" fill="#d9a443" stroke="#5a3a0a" stroke-width=".8"/>')
    # brows
    o.append('<path d="M44 44Q50 39.5 57 42.5L56.5 44.5Q50 42 44.5 45.5ZM76 44Q70 39.5 63 42.5L63.5 44.5Q70 42 75.5 45.5Z" fill="#1f3f95" stroke="#0b1b4a" stroke-width=".6"/>')
    # eyes
    for s in (1, -1):
        cx = 60 - 10 * s
        o.append('<path d="M%g 50Q%g 45.5 %g 50Q%g 54 %g 50Z" fill="#fbf6e8" stroke="#0e0e0e" stroke-width="1.6"/>' % (cx - 6.5 * s, cx, cx + 6.5 * s, cx, cx - 6.5 * s))
        o.append('<circle cx="%g" cy="50" r="2.6" fill="#111"/><circle cx="%g" cy="49" r=".8" fill="#fff"/>' % (cx, cx + .8))
    # kohl extensions towards the temples
    o.append('<path d="M43.5 50.3L38.8 52.6M76.5 50.3L81.2 52.6" stroke="#1f3f95" stroke-width="2" stroke-linecap="round"/>')
    # nose and mouth
    o.append('<path d="M58.6 52.5L57 65Q60 67.5 63 65L61.4 52.5" fill="none" stroke="#8a5a14" stroke-width="1.1"/>')
    o.append('<path d="M53.5 72Q60 70 66.5 72Q60 76.5 53.5 72Z" fill="#a8551e" stroke="#5a2a0a" stroke-width=".7"/>')
    o.append('<path d="M53.5 72Q60 73.2 66.5 72" fill="none" stroke="#5a2a0a" stroke-width=".7"/>')
    # beard
    o.append('<path d="M54.5 84H65.5L64 108Q60 111 56 108Z" fill="url(#tBeard)" stroke="#4a3008" stroke-width="1.1"/>')
    # uraeus (cobra) and vulture on the brow
    o.append('<path d="M57.5 31.5C56 26 57 21 60 18.5 63 21 64 26 62.5 31.5Z" fill="#f2cf6e" stroke="#4a3008" stroke-width=".9"/>')
    o.append('<path d="M58.6 24H61.4V29.5H58.6Z" fill="#1f3f95"/><circle cx="60" cy="21.8" r="1" fill="#c0432f"/>')
    o.append('</g></g>')
    return "".join(o)

def tut():
    return '<use href="#tutArt" width="120" height="120"/>'

TUT_DEFS += '<clipPath id="tCell"><rect width="120" height="120"/></clipPath><symbol id="tutArt" viewBox="0 0 120 120">' + tut_art() + '</symbol>'

# ---------------------------------------------------------------- PYRAMID
PYR_DEFS = (
 '<radialGradient id="pyDisk" cx=".5" cy=".42" r=".6"><stop offset="0" stop-color="#3a68c8"/><stop offset=".65" stop-color="#173a86"/><stop offset="1" stop-color="#081a44"/></radialGradient>'
 '<radialGradient id="pySun" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#fffbe0"/><stop offset=".35" stop-color="#ffe07a" stop-opacity=".95"/><stop offset="1" stop-color="#ffb020" stop-opacity="0"/></radialGradient>'
 '<linearGradient id="pyL" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fbe7b0"/><stop offset="1" stop-color="#d7ae64"/></linearGradient>'
 '<linearGradient id="pyR" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#b58a48"/><stop offset="1" stop-color="#7a5426"/></linearGradient>'
 '<clipPath id="pyClip"><circle cx="60" cy="60" r="53"/></clipPath>'
)

def pyr_rays(n=16, rot=0, op=.5, cx=60, cy=40, r=80):
    import math
    pts = []
    for i in range(n):
        a0 = math.radians(rot + i * 360 / n - 360 / n / 4)
        a1 = math.radians(rot + i * 360 / n + 360 / n / 4)
        pts.append('M%g %gL%.1f %.1fL%.1f %.1fZ' % (cx, cy, cx + r * math.cos(a0), cy + r * math.sin(a0), cx + r * math.cos(a1), cy + r * math.sin(a1)))
    return '<path d="%s" fill="#ffd866" fill-opacity="%g"/>' % ("".join(pts), op)

def pyr_back():
    return ('<circle cx="60" cy="60" r="55" fill="#3a2606"/><circle cx="60" cy="60" r="54" fill="url(#gGold)"/>'
            '<circle cx="60" cy="60" r="50" fill="url(#pyDisk)"/>')

def pyr_front():
    o = ['<g clip-path="url(#pyClip)"><path d="M0 92Q30 84 60 90T120 88V120H0Z" fill="#c9a05a"/>'
         '<path d="M0 98Q40 92 70 98T120 96V120H0Z" fill="#a9803e"/></g>']
    o.append('<path d="M60 24L18 93H60Z" fill="url(#pyL)" stroke="#5a3a0a" stroke-width="1"/>')
    o.append('<path d="M60 24L102 93H60Z" fill="url(#pyR)" stroke="#5a3a0a" stroke-width="1"/>')
    c = []
    for i in range(1, 8):
        y = 24 + i * 69 / 8.0
        hw = (y - 24) * 42 / 69.0
        c.append("M%.1f %.1fH%.1f" % (60 - hw, y, 60 + hw))
    o.append('<path d="%s" stroke="#6b4a1a" stroke-opacity=".45" stroke-width=".9"/>' % "".join(c))
    o.append('<path d="M60 24L51.5 38H68.5Z" fill="url(#gGoldH)" stroke="#5a3a0a" stroke-width=".8"/>')
    o.append('<path d="M60 24L60 38H68.5Z" fill="#8a5e18" fill-opacity=".35"/>')
    o.append('<circle cx="60" cy="60" r="50" fill="none" stroke="#0a1530" stroke-width="1.5"/>')
    return "".join(o)

PYR_DEFS += '<symbol id="pyBack" viewBox="0 0 120 120">' + pyr_back() + '</symbol><symbol id="pyFront" viewBox="0 0 120 120">' + pyr_front() + '</symbol>'

def pyramid(rot=0, glow=0.0):
    o = ['<g filter="url(#fShadow)"><use href="#pyBack" width="120" height="120"/>']
    o.append('<g clip-path="url(#pyClip)">' + pyr_rays(16, rot, .22 + .3 * glow))
    o.append('<circle cx="60" cy="34" r="%g" fill="url(#pySun)"/></g>' % (26 + 10 * glow))
    o.append('<use href="#pyFront" width="120" height="120"/>')
    if glow > 0.01:
        o.append('<circle cx="60" cy="26" r="%.1f" fill="url(#pySun)" opacity="%.2f"/>' % (6 + 12 * glow, min(1, .3 + .7 * glow)))
    o.append('</g>')
    return "".join(o)

# ---------------------------------------------------------------- SCARAB
SCAR_DEFS = (
 '<radialGradient id="scBody" cx=".45" cy=".3" r=".8"><stop offset="0" stop-color="#7fe0d0"/><stop offset=".45" stop-color="#1f8f9a"/><stop offset="1" stop-color="#0b2e5a"/></radialGradient>'
 '<radialGradient id="scSun" cx=".4" cy=".35" r=".7"><stop offset="0" stop-color="#ffb08a"/><stop offset=".6" stop-color="#d2402a"/><stop offset="1" stop-color="#6a140c"/></radialGradient>'
)

def scarab():
    o = ['<g filter="url(#fShadow)">']
    # wings, drawn as feather bands
    for s in (1, -1):
        tr = '' if s == 1 else ' transform="matrix(-1 0 0 1 120 0)"'
        o.append('<g%s>' % tr)
        o.append('<path d="M46 48C34 38 18 36 3 42 4 52 12 62 24 68 33 72 41 70 46 66Z" fill="url(#gGold)" stroke="#4a3008" stroke-width="1.2"/>')
        o.append('<path d="M45 51C34 44 22 43 9 47 12 54 18 60 27 64 34 67 40 65 45 62Z" fill="#1f3f95"/>')
        o.append('<path d="M45 54C36 50 27 50 16 52 19 57 24 60 30 62 36 64 41 62 45 59Z" fill="#23a89a"/>')
        o.append('<path d="M45 57C39 55 33 55 25 56 28 59 32 60 36 61 40 61 43 60 45 59Z" fill="#c0432f"/>')
        # feather separations
        o.append('<path d="M10 44L28 66M17 41L33 68M24 39L38 68M31 38L42 67M38 40L45 64" stroke="#4a3008" stroke-opacity=".55" stroke-width=".9"/>')
        o.append('</g>')
    # legs
    o.append('<path d="M46 48L36 40 34 30M74 48L84 40 86 30M45 72L34 80 30 92M75 72L86 80 90 92M46 62L32 64M74 62L88 64" fill="none" stroke="#1a1208" stroke-width="2.4" stroke-linecap="round"/>')
    # sun disk held up
    o.append('<circle cx="60" cy="17" r="12" fill="url(#scSun)" stroke="#4a3008" stroke-width="1.2"/>')
    o.append('<path d="M36 29Q60 40 84 29" fill="none" stroke="#f2cf6e" stroke-width="2.4"/>')
    # head with clypeus
    o.append('<path d="M50 38Q50 29 60 28 70 29 70 38Z" fill="url(#scBody)" stroke="#f2cf6e" stroke-width="1.6"/>')
    o.append('<path d="M52 30L55 27M60 28V25M68 30L65 27" stroke="#f2cf6e" stroke-width="1.4"/>')
    # pronotum
    o.append('<path d="M44 50Q44 37 60 37 76 37 76 50 76 58 60 58 44 58 44 50Z" fill="url(#scBody)" stroke="#f2cf6e" stroke-width="2"/>')
    # elytra
    o.append('<path d="M60 59C46 59 43 66 43 77 43 92 52 102 60 103 68 102 77 92 77 77 77 66 74 59 60 59Z" fill="url(#scBody)" stroke="#f2cf6e" stroke-width="2"/>')
    o.append('<path d="M60 59V103" stroke="#f2cf6e" stroke-width="1.8"/>')
    o.append('<path d="M52 66Q49 80 54 94M68 66Q71 80 66 94" fill="none" stroke="#bff3ea" stroke-opacity=".45" stroke-width="1.2"/>')
    o.append('<ellipse cx="53" cy="45" rx="5" ry="2.5" fill="#fff" fill-opacity=".35"/>')
    o.append('<ellipse cx="51.5" cy="68" rx="3" ry="5" fill="#fff" fill-opacity=".28"/>')
    o.append('</g>')
    return "".join(o)

# ---------------------------------------------------------------- EYE (wedjat)
EYE_DEFS = (
 '<radialGradient id="eyHalo" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#fff3c4" stop-opacity=".95"/><stop offset=".55" stop-color="#f2cf6e" stop-opacity=".55"/><stop offset="1" stop-color="#f2cf6e" stop-opacity="0"/></radialGradient>'
 '<radialGradient id="eyIris" cx=".4" cy=".35" r=".7"><stop offset="0" stop-color="#5a8ae8"/><stop offset=".6" stop-color="#163a8a"/><stop offset="1" stop-color="#050c22"/></radialGradient>'
)

def eye():
    o = ['<circle cx="60" cy="60" r="58" fill="url(#eyHalo)"/>', '<g filter="url(#fShadow)">']
    L = 'fill="url(#gLapis)" stroke="#f2cf6e" stroke-width="2" stroke-linejoin="round"'
    # brow
    o.append('<path d="M14 36C38 22 78 20 108 30L106 39C78 30 40 31 16 45Z" %s/>' % L)
    # eye white and outline
    o.append('<path d="M16 58C32 40 74 38 96 54 76 72 34 74 16 58Z" fill="#fbf6e8"/>')
    o.append('<circle cx="57" cy="56" r="14" fill="url(#eyIris)" stroke="#050c22" stroke-width="1"/>')
    o.append('<circle cx="52" cy="51" r="3.6" fill="#fff" fill-opacity=".9"/>')
    o.append('<path d="M12 58C30 36 78 34 100 54L112 56 111 61 96 59C74 76 32 78 12 58ZM20 58C36 70 74 70 92 55 72 42 36 44 20 58Z" %s/>' % L)
    # tear marking and spiral
    o.append('<path d="M47 71L42 104 50 104 55 72Z" %s/>' % L)
    o.append('<path d="M66 71C70 86 82 96 94 95 104 94 106 82 98 78 92 76 88 82 92 86L88 89C80 84 85 70 97 72 110 75 110 98 94 101 78 103 64 90 58 72Z" %s/>' % L)
    o.append('</g>')
    return "".join(o)

# ---------------------------------------------------------------- STAFF (crook and flail)
def staff():
    o = ['<g filter="url(#fShadow)">']
    # flail: handle from bottom right to top left, three beaded strands
    o.append('<path d="M92 112L40 26" stroke="#2a1a04" stroke-width="10" stroke-linecap="round"/>')
    o.append('<path d="M92 112L40 26" stroke="#1f3f95" stroke-width="7.5" stroke-linecap="round"/>')
    o.append('<path d="M92 112L40 26" stroke="#f2cf6e" stroke-width="7.5" stroke-dasharray="6 6"/>')
    for k, (ex, ey) in enumerate(((12, 40), (15, 52), (22, 62))):
        pts = "M38 26Q%g %g %g %g" % ((38 + ex) / 2 - 2, 26 + (ey - 26) * .2, ex, ey)
        o.append('<path d="%s" fill="none" stroke="#2a1a04" stroke-width="3"/>' % pts)
        o.append('<path d="%s" fill="none" stroke="#2a1a04" stroke-width="7.4" stroke-dasharray="0 6.2" stroke-linecap="round"/>' % pts)
        o.append('<path d="%s" fill="none" stroke="%s" stroke-width="5.4" stroke-dasharray="0 6.2" stroke-linecap="round"/>' % (pts, ("#c0432f", "#23a89a", "#f2cf6e")[k]))
        o.append('<path d="M%g %gl1.5 7h-3z" fill="url(#gGold)" stroke="#2a1a04" stroke-width=".8"/>' % (ex, ey))
    o.append('<circle cx="40" cy="26" r="5.5" fill="url(#gGoldR)" stroke="#2a1a04" stroke-width="1.2"/>')
    # crook: staff from bottom left up to a hook at the top right
    crook = "M28 112L74 30C78 20 86 14 94 16 103 18 106 28 100 36"
    o.append('<path d="%s" fill="none" stroke="#2a1a04" stroke-width="11" stroke-linecap="round"/>' % crook)
    o.append('<path d="%s" fill="none" stroke="#1f3f95" stroke-width="8" stroke-linecap="round"/>' % crook)
    o.append('<path d="%s" fill="none" stroke="url(#gGoldH)" stroke-width="8" stroke-dasharray="7 5"/>' % crook)
    o.append('<path d="M30 107L74 30" fill="none" stroke="#fff" stroke-opacity=".3" stroke-width="2"/>')
    o.append('<circle cx="100" cy="36" r="4.6" fill="url(#gGoldR)" stroke="#2a1a04" stroke-width="1.2"/>')
    o.append('<circle cx="28" cy="112" r="5" fill="url(#gGoldR)" stroke="#2a1a04" stroke-width="1.2"/>')
    o.append('<circle cx="92" cy="112" r="5" fill="url(#gGoldR)" stroke="#2a1a04" stroke-width="1.2"/>')
    o.append('</g>')
    return "".join(o)

# ---------------------------------------------------------------- NECKLACE (broad collar)
def necklace():
    import math
    o = ['<g filter="url(#fShadow)">']
    cx, cy = 60, 26
    def arc(r, a0=0, a1=180):
        x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
        x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
        return "M%.1f %.1fA%g %g 0 0 1 %.1f %.1f" % (x0, y0, r, r, x1, y1)
    # backing plate
    o.append('<path d="%s" fill="none" stroke="#3a2606" stroke-width="33"/>' % arc(35.5))
    bands = [(21.5, "url(#gGoldH)", 4, None), (25.8, "#1f3f95", 4.2, "3 1.1"), (30, "#f2cf6e", 3.6, "2 .9"), (34.2, "#23a89a", 4.2, "3 1.1"),
             (38.4, "#c0432f", 3.8, "2.4 1.1"), (42.6, "#f2cf6e", 4.2, "3.2 1.1"), (47, "#1f3f95", 4.4, "3 1.1")]
    for r, c, w, da in bands:
        o.append('<path d="%s" fill="none" stroke="%s" stroke-width="%g"%s/>' % (arc(r), c, w, (' stroke-dasharray="%s"' % da) if da else ''))
    # pendant drops round the outer edge
    drops = []
    for i in range(15):
        a = math.radians(6 + i * 12)
        x, y = cx + 53.5 * math.cos(a), cy + 53.5 * math.sin(a)
        drops.append('<path d="M%.1f %.1fq3 5 0 8.4q-3-3.4 0-8.4z" transform="rotate(%.1f %.1f %.1f)"/>' % (x, y - 4.2, math.degrees(a) - 90, x, y))
    o.append('<g fill="url(#gGold)" stroke="#3a2606" stroke-width=".8">%s</g>' % "".join(drops))
    o.append('<path d="%s" fill="none" stroke="#fff" stroke-opacity=".35" stroke-width="1.2"/>' % arc(20, 25, 155))
    # falcon-head terminals on the two ends
    for s in (1, -1):
        tr = '' if s == 1 else ' transform="matrix(-1 0 0 1 120 0)"'
        o.append('<g%s><path d="M79 28V18C79 12 86 8 95 8 104 8 111 12 111 20L107 28Z" fill="url(#gGold)" stroke="#3a2606" stroke-width="1.2"/>'
                 '<circle cx="98" cy="15" r="2" fill="#111"/><path d="M100 17.5L107 22" stroke="#1f3f95" stroke-width="1.8"/>'
                 '<path d="M110 17L116 23 110 25Z" fill="#c8962e" stroke="#3a2606" stroke-width=".8"/>'
                 '<path d="M81 22H106" stroke="#1f3f95" stroke-width="2"/></g>' % tr)
    o.append('</g>')
    return "".join(o)

# ---------------------------------------------------------------- card ranks
RANKS = {
 "ACE":   ("A", ("#ff9a7a", "#c2321f", "#5a0e08"), "ankh"),
 "KING":  ("K", ("#7aa8ff", "#1f4aa6", "#0a1d52"), "djed"),
 "QUEEN": ("Q", ("#8ff0a8", "#1f8a4c", "#0a3f22"), "lotus"),
 "JACK":  ("J", ("#d7a8ff", "#7b3fa8", "#35124f"), "feather"),
 "TEN":   ("10", ("#ffd08a", "#e07a12", "#6a2c04"), "sun"),
 "NINE":  ("9", ("#9ff0f0", "#159aa8", "#06444c"), "eye"),
}

def rank_defs(name):
    t, (a, b, c), g = RANKS[name]
    return ('<linearGradient id="rk%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/><stop offset=".5" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>' % (name, a, b, c))

def rank(name):
    t, cols, g = RANKS[name]
    size = 92 if len(t) == 1 else 74
    y = 92 if len(t) == 1 else 88
    dx = -3 if t == "J" else 0
    if t == "Q":
        y = 88
    lsp = ' letter-spacing="-4"' if len(t) > 1 else ''
    o = []
    # a cartouche ring behind the rank
    o.append('<rect x="14" y="9" width="92" height="102" rx="40" fill="none" stroke="#b8893a" stroke-opacity=".45" stroke-width="3"/>')
    o.append('<rect x="18" y="13" width="84" height="94" rx="36" fill="#fff8e4" fill-opacity=".35"/>')
    o.append('<g filter="url(#fShadow)">')
    common = 'x="%g" y="%g" font-family=%s font-weight="600" font-size="%d" text-anchor="middle"%s' % (60 + dx, y, '"%s"' % TITLE_FONT.strip("'"), size, lsp)
    o.append('<text %s fill="#2a1804" stroke="#2a1804" stroke-width="9" stroke-linejoin="round">%s</text>' % (common, t))
    o.append('<text %s fill="url(#gGold)" stroke="url(#gGold)" stroke-width="5" stroke-linejoin="round">%s</text>' % (common, t))
    o.append('<text %s fill="url(#rk%s)" stroke="#2a1804" stroke-width="1">%s</text>' % (common, name, t))
    o.append('</g>')
    # gold glyph medallion at the foot of the cartouche
    o.append('<g filter="url(#fShadow)"><circle cx="60" cy="106" r="10" fill="url(#gGoldR)" stroke="#3a2606" stroke-width="1.2"/>'
             '<use href="#h_%s" x="52" y="98" width="16" height="16" fill="%s" color="%s"/></g>' % (g, cols[2], cols[2]))
    return "".join(o)

def yellowback():
    return ('<defs><radialGradient id="ybG" cx=".5" cy=".5" r=".7"><stop offset="0" stop-color="#fffbe0"/><stop offset=".45" stop-color="#ffe07a"/><stop offset="1" stop-color="#e0a020"/></radialGradient></defs>'
            '<rect width="120" height="120" fill="url(#ybG)"/>' + pyr_rays(24, 0, .25, 60, 60, 90) +
            '<rect x="2" y="2" width="116" height="116" rx="4" fill="none" stroke="#a8731c" stroke-width="4"/>'
            '<rect x="6" y="6" width="108" height="108" rx="2" fill="none" stroke="#fff6cf" stroke-width="1.5"/>')

SYMBOLS = {
 "TUT": (tut, TUT_DEFS), "PYRAMID": (pyramid, PYR_DEFS), "SCARAB": (scarab, SCAR_DEFS), "EYE": (eye, EYE_DEFS),
 "STAFF": (staff, ""), "NECKLACE": (necklace, ""),
}
for _r in RANKS:
    SYMBOLS[_r] = ((lambda n=_r: rank(n)), rank_defs(_r))

def symbol_group(name):
    f, d = SYMBOLS[name]
    return f(), d


def make_all():
    for name in SYMBOLS:
        g, d = symbol_group(name)
        svg(name, 120, 120, '<svg x="0" y="0" width="120" height="120" viewBox="0 0 120 120" overflow="hidden">' + reel_bg() + g + '</svg>', d, "Velquara reel symbol %s, 120 x 120" % name)
    svg("YELLOWBACK", 120, 120, yellowback(), "", "Velquara win highlight tile")
