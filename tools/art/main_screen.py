"""The main screen: backdrop with meters, reel window and key console, and the line lamp columns."""
from common import *
from layout import *

# ------------------------------------------------------------------ line lamps
def lamp_slots(side):
    """badge centre y of each line on SIDE, in the column picture's pixels"""
    return {L: y - LAMP_COLUMN["top"] for L, (sd, y) in LAMPS.items() if sd == side}

def lamp_body(side, lit_upto):
    """the column of line numbers (38 x 380); lines <= lit_upto glow."""
    cw, ch = LAMP_COLUMN["width"], LAMP_COLUMN["height"]
    o = []
    o.append('<rect width="%d" height="%d" fill="#0b1630"/>' % (cw, ch))
    o.append('<rect width="%d" height="%d" fill="url(#pLapisFleck)"/>' % (cw, ch))
    o.append('<rect x="1.5" y="1.5" width="%g" height="%g" rx="4" fill="none" stroke="url(#gBevel)" stroke-width="3"/>' % (cw - 3, ch - 3))
    # row dividers with a tiny gold dot at the row centre line
    for yy in (129, 249):
        o.append('<path d="M6 %gH32" stroke="#c8962e" stroke-opacity=".35" stroke-width="1"/>' % yy)
    slots = lamp_slots(side)
    for L, cy in sorted(slots.items()):
        lit = L <= lit_upto
        h = LAMP_COLUMN["badge_height"]
        x0, w = 5, cw - 10
        y0 = cy - h / 2
        # pointer towards the reels
        if side == "L":
            tip = '<path d="M%g %gL%g %gL%g %gZ"' % (x0 + w - 1, y0 + 4, x0 + w + 4, cy, x0 + w - 1, y0 + h - 4)
        else:
            tip = '<path d="M%g %gL%g %gL%g %gZ"' % (x0 + 1, y0 + 4, x0 - 4, cy, x0 + 1, y0 + h - 4)
        if lit:
            c = LINE_COLOURS[L - 1]
            o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="%s" fill-opacity=".55" filter="url(#fSoft)"/>' % (x0 - 2, y0 - 2, w + 4, h + 4, c))
            o.append(tip + ' fill="%s" stroke="#2a1a04" stroke-width="1"/>' % c)
            o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="5" fill="%s" stroke="#fff6cf" stroke-width="1.6"/>' % (x0, y0, w, h, c))
            o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="4" fill="#fff" fill-opacity=".35"/>' % (x0 + 2, y0 + 2, w - 4, h * .42))
            o.append('<text x="%g" y="%g" font-family=%s font-weight="bold" font-size="15" text-anchor="middle" fill="#1a1208">%d</text>' % (x0 + w / 2, cy + 5.2, '"Linux Libertine O"', L))
        else:
            o.append(tip + ' fill="#3a2c18" stroke="#6b4a12" stroke-width="1"/>')
            o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="5" fill="#241a0e" stroke="#6b4a12" stroke-width="1.2"/>' % (x0, y0, w, h))
            o.append('<text x="%g" y="%g" font-family=%s font-weight="bold" font-size="15" text-anchor="middle" fill="#9a7a44">%d</text>' % (x0 + w / 2, cy + 5.2, '"Linux Libertine O"', L))
    return "".join(o)

def make_lamps():
    cw, ch = LAMP_COLUMN["width"], LAMP_COLUMN["height"]
    for name, n in LEFT_PICS:
        svg(name, cw, ch, lamp_body("L", n), "", "Velquara line lamps, left of the reels: lines 1..%d lit" % n if n else "Velquara line lamps, left of the reels: none lit")
    for name, n in RIGHT_PICS:
        svg(name, cw, ch, lamp_body("R", n), "", "Velquara line lamps, right of the reels: lines up to %d lit" % n if n else "Velquara line lamps, right of the reels: none lit")

# ------------------------------------------------------------------ main backdrop
MAIN_LABELS = {
 "cmdBet1": ("BET 1", "lapis"), "cmdBet2": ("BET 2", "lapis"), "cmdBet3": ("BET 3", "lapis"), "cmdBet5": ("BET 5", "lapis"),
 "cmdBet10": ("BET 10", "lapis"), "cmdBet20": ("BET 20", "lapis"), "cmdDouble": ("DOUBLE", "carn"),
 "cmd1Line": ("1 LINE", "turq"), "cmd3Lines": ("3 LINES", "turq"), "cmd5Lines": ("5 LINES", "turq"), "cmd10Lines": ("10 LINES", "turq"),
 "cmd15Lines": ("15 LINES", "turq"), "cmdSpin": ("20 LINES", "turq"), "Command1": ("CREDIT", "gold"),
}

def meter_box(x, y, w, h, label):
    o = []
    # label on a small lapis plaque
    pw = len(label) * 13 + 26
    o.append('<rect x="%g" y="%g" width="%g" height="17" rx="3" fill="#2a1a04"/>' % (x + w / 2 - pw / 2 - 1.5, 17.5, pw + 3))
    o.append('<rect x="%g" y="%g" width="%g" height="14" rx="2" fill="url(#gLapis)" stroke="#f2cf6e" stroke-width="1"/>' % (x + w / 2 - pw / 2, 19, pw))
    o.append('<text x="%g" y="31" font-family="Romande ADF Std" font-weight="600" font-size="13" letter-spacing="3" text-anchor="middle" fill="#fff3c4">%s</text>' % (x + w / 2 + 1.5, label))
    o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="#2a1a04"/>' % (x - 4, y - 3, w + 8, h + 6))
    o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="7" fill="url(#gBevel)"/>' % (x - 2.5, y - 1.5, w + 5, h + 3))
    o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="5" fill="url(#gMeter)"/>' % (x, y, w, h))
    o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="5" fill="none" stroke="#000" stroke-opacity=".6" stroke-width="2"/>' % (x + 1, y + 1, w - 2, h - 2))
    return "".join(o)

METER_DEFS = '<linearGradient id="gMeter" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#03060e"/><stop offset=".5" stop-color="#0b1430"/><stop offset="1" stop-color="#101c40"/></linearGradient>'

def pillar(x, y, w, h):
    o = ['<rect x="%g" y="%g" width="%g" height="%g" fill="url(#gLapis)"/>' % (x, y, w, h)]
    o.append('<path d="M%g %gV%gM%g %gV%g" stroke="url(#gGoldH)" stroke-width="2"/>' % (x + 1, y, y + h, x + w - 1, y, y + h))
    o.append(vfrieze(x + 2.5, y + 4, h - 8, w - 5, "#f2cf6e", gap=9))
    return "".join(o)

def backdrop():
    o = []
    o.append('<rect width="800" height="600" fill="url(#gLapisR)"/><rect width="800" height="600" fill="url(#pLapisFleck)"/>')
    # --- top stone band with the meters
    o.append('<rect width="800" height="98" fill="url(#pStone)"/>')
    o.append('<rect width="800" height="98" fill="url(#gTopShade)"/>')
    o.append('<path d="M0 97.5H800" stroke="#3a2606" stroke-width="3"/><path d="M0 95H800" stroke="url(#gGoldH)" stroke-width="2"/>')
    # the frieze runs between the exit mark and the autoplay key
    ax = key_rect("cmdAutoplay")[0]
    o.append('<rect x="60" y="2" width="%g" height="15" rx="2" fill="#3a2606" fill-opacity=".25"/>' % (ax - 63))
    o.append(frieze(62, 3, ax - 67, 13, "#5a3c12", gap=7))
    for name in ("credit", "bet", "win"):
        o.append(meter_box(*METER_WINDOWS[name], name.upper()))
    # winged sun disks between the meters
    for cx in (289, 514):
        o.append('<g transform="translate(%g 60)" filter="url(#fEmboss)">%s</g>' % (cx, WINGED_SUN))
    # exit mark in the top-left corner
    x, y, w, h = key_rect("cmdExit")
    o.append(keyed("cmdExit",
        '<rect x="%g" y="%g" width="%g" height="%g" rx="3" fill="#2a1a04"/>' % (x, y, w, h) +
        '<rect x="%g" y="%g" width="%g" height="%g" rx="2.5" fill="url(#gCarn)"/>' % (x + 1, y + 1, w - 2, h - 2) +
        '<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="11" text-anchor="middle" fill="#fff3c4">&#215; EXIT</text>' % (x + w / 2, y + 12, LABEL_FONT)))
    # autoplay key in the top-right corner, a lapis twin of the exit mark
    x, y, w, h = key_rect("cmdAutoplay")
    o.append(keyed("cmdAutoplay",
        '<rect x="%g" y="%g" width="%g" height="%g" rx="3" fill="#2a1a04"/>' % (x, y, w, h) +
        '<rect x="%g" y="%g" width="%g" height="%g" rx="2.5" fill="url(#gLapis)"/>' % (x + 1, y + 1, w - 2, h - 2) +
        '<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="11" text-anchor="middle" fill="#fff3c4">AUTOPLAY</text>' % (x + w / 2, y + 12, LABEL_FONT)))
    # --- reel surround
    o.append('<rect x="50" y="100" width="700" height="390" fill="url(#pStone)"/>')
    o.append('<rect x="50" y="100" width="700" height="390" fill="#000" fill-opacity=".18"/>')
    o.append(goldframe(58.5, 103.5, 683, 381, 6, 3))
    o.append('<rect x="64" y="109" width="670" height="368" rx="3" fill="#0a1228"/>')
    o.append('<rect x="69" y="111" width="660" height="364" fill="#1a1208"/>')
    # reels' places (the reels are drawn over these)
    for x in REELX:
        o.append('<rect x="%g" y="113" width="120" height="360" fill="url(#gReel)"/>' % x)
    for x in (191, 325, 459, 593):
        o.append(pillar(x, 113, 14, 360))
    # side columns carrying the line numbers (covered by the lamp pictures)
    o.append('<rect x="6" y="100" width="46" height="388" rx="5" fill="#2a1a04"/><rect x="748" y="100" width="46" height="388" rx="5" fill="#2a1a04"/>')
    for side in "LR":
        o.append('<g transform="translate(%d %d)">%s</g>' % (LAMP_COLUMN["left"][side], LAMP_COLUMN["top"], lamp_body(side, 0)))
    # --- bottom console
    o.append('<rect x="0" y="492" width="800" height="108" fill="url(#pStone)"/>')
    o.append('<rect x="0" y="492" width="800" height="108" fill="#000" fill-opacity=".25"/>')
    o.append('<path d="M0 492.5H800" stroke="#3a2606" stroke-width="3"/><path d="M0 495H800" stroke="url(#gGoldH)" stroke-width="2"/>')
    o.append('<rect x="55" y="501" width="735" height="91" rx="7" fill="#0a1228" stroke="#3a2606" stroke-width="2"/>')
    o.append('<rect x="57" y="503" width="731" height="87" rx="6" fill="url(#pLapisFleck)" stroke="#c8962e" stroke-opacity=".6"/>')
    o.append('<path d="M62 546.5H784" stroke="#c8962e" stroke-opacity=".45"/>')
    o.append('<path d="M683.5 506V586" stroke="#c8962e" stroke-opacity=".45"/>')
    o.append('<rect x="12" y="503" width="41" height="88" rx="7" fill="#0a1228" stroke="#3a2606" stroke-width="2"/>')
    for k, (label, style) in MAIN_LABELS.items():
        o.append(key_button(k, label, style, size=15))
    # menu key: tall, letters stacked
    o.append(key_button("cmdMenu", None, "sand", lines=["M", "E", "N", "U"], size=15.5, font=TITLE_FONT))
    return "".join(o)

WINGED_SUN = ('<path d="M-8 -2C-18 -12 -30 -12 -36 -8 -30 -6 -24 -4 -20 -1 -26 -1 -32 1 -34 4 -26 5 -17 4 -9 4ZM8 -2C18 -12 30 -12 36 -8 30 -6 24 -4 20 -1 26 -1 32 1 34 4 26 5 17 4 9 4Z" fill="url(#gGold)" stroke="#3a2606" stroke-width="1"/>'
              '<path d="M-30 -7.5L-12 -2M-28 2L-10 1.5M30 -7.5L12 -2M28 2L10 1.5" stroke="#3a2606" stroke-opacity=".55" stroke-width=".8"/>'
              '<circle r="8.5" fill="url(#gCarn)" stroke="#3a2606" stroke-width="1.2"/><circle cx="-2.5" cy="-3" r="2.5" fill="#fff" fill-opacity=".45"/>'
              '<path d="M-10 5C-7 11 -3 12 0 9 3 12 7 11 10 5" fill="none" stroke="url(#gGoldH)" stroke-width="2"/>')

TOP_SHADE = '<linearGradient id="gTopShade" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff" stop-opacity=".18"/><stop offset=".6" stop-color="#fff" stop-opacity="0"/><stop offset="1" stop-color="#000" stop-opacity=".25"/></linearGradient>'

def make_backdrop():
    defs = METER_DEFS + TOP_SHADE + "".join(btn_grad(s) for s in ("lapis", "turq", "carn", "gold", "sand"))
    svg("BACKDROP", 800, 600, backdrop(), defs, "Velquara main screen: meters, reel window, line-number columns and the key console")

def make_all():
    make_lamps()
    make_backdrop()
