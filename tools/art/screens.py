"""The other full screens and panels: gamble table, cards, menu, reel speed, about, pay table,
paylines, free-game banners, start-up picture and the window icon."""
import math
import measure
from common import *
from layout import *
from tables import FREE_GAMES, LINE_PAYS, PAY_GROUPS, PICTURE_SIZE, SCATTER_PAYS
import symbols as S
from main_screen import WINGED_SUN, METER_DEFS, TOP_SHADE

ALLBTN = "".join(btn_grad(s) for s in BTN_STYLES)

def T(x, y, text, size, fill="#fff3c4", font=TITLE_FONT, weight="600", anchor="middle", extra=""):
    return '<text x="%g" y="%g" font-family="%s" font-weight="%s" font-size="%g" text-anchor="%s" fill="%s"%s>%s</text>' % (x, y, font, weight, size, anchor, fill, extra, esc(text))

def title(x, y, text, size, spacing=4, anchor="middle"):
    """gold carved title with dark outline"""
    ex = ' letter-spacing="%g"' % spacing
    return (T(x + 2, y + 3, text, size, "#000", anchor=anchor, extra=ex + ' fill-opacity=".55"') +
            T(x, y, text, size, "#2a1804", anchor=anchor, extra=ex + ' stroke="#2a1804" stroke-width="%g" stroke-linejoin="round"' % (size / 9)) +
            T(x, y, text, size, "url(#gGold)", anchor=anchor, extra=ex))

def panel_bg(w, h, stone=True):
    o = ['<rect width="%d" height="%d" fill="%s"/>' % (w, h, "url(#pStone)" if stone else "url(#gLapisR)")]
    if not stone:
        o.append('<rect width="%d" height="%d" fill="url(#pLapisFleck)"/>' % (w, h))
    return "".join(o)

def lapis_board(x, y, w, h, r=8):
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="#2a1a04"/>' % (x - 3, y - 3, w + 6, h + 6, r + 2) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#gBevel)"/>' % (x - 1.5, y - 1.5, w + 3, h + 3, r + 1) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#gLapisR)"/>' % (x, y, w, h, r) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="url(#pLapisFleck)"/>' % (x, y, w, h, r))

def dark_box(x, y, w, h, rim=3.5):
    """a sunken meter window x,y,w,h inside a bevelled rim"""
    return ('<rect x="%g" y="%g" width="%g" height="%g" rx="7" fill="#2a1a04"/>' % (x - rim, y - rim, w + 2 * rim, h + 2 * rim) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="6" fill="url(#gBevel)"/>' % (x - rim + 1.5, y - rim + 1.5, w + 2 * rim - 3, h + 2 * rim - 3) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="5" fill="url(#gMeter)"/>' % (x, y, w, h) +
            '<rect x="%g" y="%g" width="%g" height="%g" rx="5" fill="none" stroke="#000" stroke-opacity=".6" stroke-width="2"/>' % (x + 1, y + 1, w - 2, h - 2))

def menu_tab(name, key, label, at, size, comment):
    """A key beside the menu, on a piece of the menu's own panel, drawn where the view puts it."""
    w, h = 164, 78
    o = [panel_bg(w, h), '<rect width="%d" height="%d" fill="#000" fill-opacity=".15"/>' % (w, h)]
    o.append(goldframe(2, 2, w - 4, h - 4, 6, 2.5))
    o.append(key_button(key, label, "lapis", at, size=size, font=TITLE_FONT, r=8))
    svg(name, w, h, "".join(o), ALLBTN, comment, at)

def titled_screen(name):
    """A whole screen on lapis under a stone band that carries its title between two friezes;
    returns its parts, for the screen's own boxes and keys to follow."""
    o = [panel_bg(800, 600, stone=False)]
    o.append('<rect width="800" height="54" fill="url(#pStone)"/><path d="M0 54H800" stroke="url(#gGoldH)" stroke-width="2.5"/>')
    o.append(title(400, 42, name, 34, 6))
    o.append(frieze(20, 14, 200, 18, "#5a3c12", gap=8) + frieze(580, 14, 200, 18, "#5a3c12", gap=8))
    return o

# ------------------------------------------------------------------ suits
SUIT = {
 "HEARTS": ("M50 90C22 68 6 52 6 33 6 18 16 8 29 8 38 8 45 13 50 22 55 13 62 8 71 8 84 8 94 18 94 33 94 52 78 68 50 90Z", True),
 "DIAMONDS": ("M50 4L86 50 50 96 14 50Z", True),
 "SPADES": ("M50 5C37 27 8 41 8 62 8 76 18 84 30 84 38 84 44 80 47 75 46 84 42 90 33 95H67C58 90 54 84 53 75 56 80 62 84 70 84 82 84 92 76 92 62 92 41 63 27 50 5Z", False),
 "CLUBS": ("M50 8A19 19 0 0 0 36 40 19 19 0 1 0 46 70C45 82 41 89 33 95H67C59 89 55 82 54 70A19 19 0 1 0 64 40 19 19 0 0 0 50 8Z", False),
}
SUIT_DEFS = ('<linearGradient id="sRed" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ff8a6a"/><stop offset=".5" stop-color="#c7301f"/><stop offset="1" stop-color="#6a0e08"/></linearGradient>'
             '<linearGradient id="sBlk" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#5a6a9a"/><stop offset=".5" stop-color="#18203a"/><stop offset="1" stop-color="#04060e"/></linearGradient>')

def suit(name, x, y, size, outline=True):
    d, red = SUIT[name]
    k = size / 100.0
    sw = 5 if outline else 0
    return ('<g transform="translate(%g %g) scale(%g)"><path d="%s" fill="%s" stroke="url(#gGold)" stroke-width="%g" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="#2a1804" stroke-width="1.5"/>'
            '<ellipse cx="33" cy="30" rx="9" ry="6" fill="#fff" fill-opacity=".3" transform="rotate(-30 33 30)"/></g>') % (x, y, k, d, "url(#sRed)" if red else "url(#sBlk)", sw, d)

def make_suits():
    for name in SUIT:
        body = ('<rect width="50" height="50" rx="6" fill="#2a1a04"/><rect x="1.5" y="1.5" width="47" height="47" rx="5" fill="url(#gBevel)"/>'
                '<rect x="4" y="4" width="42" height="42" rx="4" fill="url(#gIvory)"/>' + suit(name, 8, 8, 34))
        svg("PRE" + name, 50, 50, body, SUIT_DEFS + IVORY, "Velquara card history mark: %s" % name.lower())

IVORY = '<linearGradient id="gIvory" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fffaf0"/><stop offset=".6" stop-color="#f3e6c6"/><stop offset="1" stop-color="#d9c49a"/></linearGradient>'

def card_frame():
    return ('<rect width="150" height="210" rx="11" fill="#2a1a04"/><rect x="1.5" y="1.5" width="147" height="207" rx="10" fill="url(#gBevel)"/>')

def make_cards():
    for name in SUIT:
        _, red = SUIT[name]
        ink = "#8a1a10" if red else "#14203e"
        o = [card_frame(), '<rect x="5" y="5" width="140" height="200" rx="8" fill="url(#gIvory)"/>']
        o.append('<rect x="11" y="11" width="128" height="188" rx="5" fill="none" stroke="%s" stroke-opacity=".55" stroke-width="1.4"/>' % ink)
        o.append(frieze(30, 13, 90, 11, ink, seq=("ankh", "eye", "djed", "eye", "ankh", "lotus"), gap=5))
        o.append('<g transform="rotate(180 75 105)">%s</g>' % frieze(30, 13, 90, 11, ink, seq=("ankh", "eye", "djed", "eye", "ankh", "lotus"), gap=5))
        # corner marks
        o.append(suit(name, 14, 14, 16, False))
        o.append('<g transform="rotate(180 75 105)">%s</g>' % suit(name, 14, 14, 16, False))
        o.append('<g filter="url(#fShadow)">%s</g>' % suit(name, 30, 60, 90))
        o.append('<g transform="translate(75 46) scale(.8)">%s</g>' % WINGED_SUN)
        svg(name + "CARD", 150, 210, "".join(o), SUIT_DEFS + IVORY, "Velquara gamble card: %s" % name.lower())
    # card back
    o = [card_frame(), '<rect x="5" y="5" width="140" height="200" rx="8" fill="url(#gLapisR)"/>',
         '<rect x="5" y="5" width="140" height="200" rx="8" fill="url(#pBack)"/>',
         '<rect x="11" y="11" width="128" height="188" rx="5" fill="none" stroke="url(#gGold)" stroke-width="2"/>',
         '<rect x="15" y="15" width="120" height="180" rx="3" fill="none" stroke="#f2cf6e" stroke-opacity=".6" stroke-width="1"/>',
         '<circle cx="75" cy="105" r="44" fill="#2a1a04"/><circle cx="75" cy="105" r="42" fill="url(#gGold)"/><circle cx="75" cy="105" r="37" fill="url(#gLapisR)"/>',
         '<g transform="translate(75 105) scale(.58) translate(-60 -60)">%s</g>' % S.eye().replace('<circle cx="60" cy="60" r="58" fill="url(#eyHalo)"/>', ''),
         frieze(22, 20, 106, 12, "#f2cf6e", seq=("ankh", "sun", "djed", "sun", "ankh"), gap=10),
         '<g transform="rotate(180 75 105)">%s</g>' % frieze(22, 20, 106, 12, "#f2cf6e", seq=("ankh", "sun", "djed", "sun", "ankh"), gap=10)]
    back_defs = S.EYE_DEFS + ('<pattern id="pBack" width="16" height="16" patternUnits="userSpaceOnUse"><path d="M8 1L15 8 8 15 1 8Z" fill="none" stroke="#f2cf6e" stroke-opacity=".22" stroke-width="1"/><circle cx="8" cy="8" r="1.2" fill="#f2cf6e" fill-opacity=".35"/></pattern>')
    svg("BLANKCARD", 150, 210, "".join(o), back_defs, "Velquara gamble card, face down")

# ------------------------------------------------------------------ gamble table
GAMBLE_DEFS = (
    '<linearGradient id="gFelt" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#061433" stop-opacity=".75"/>'
    '<stop offset=".5" stop-color="#0a1d4a" stop-opacity=".35"/><stop offset="1" stop-color="#061433" stop-opacity=".8"/></linearGradient>'
    '<radialGradient id="gSpot" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#ffe9a8" stop-opacity=".32"/>'
    '<stop offset=".6" stop-color="#ffd060" stop-opacity=".1"/><stop offset="1" stop-color="#ffd060" stop-opacity="0"/></radialGradient>')

def rail(y):
    """a gold rail across the table, lit from above"""
    return ('<path d="M0 %gH800" stroke="#2a1a04" stroke-width="7"/><path d="M0 %gH800" stroke="url(#gGoldH)" stroke-width="4"/>'
            '<path d="M0 %gH800" stroke="#fff3c4" stroke-opacity=".6" stroke-width="1"/>') % (y, y, y - 1)

def felt_field(x, y, w, h, label):
    """a field printed on the felt, like the betting spots of a card table"""
    o = ['<rect x="%g" y="%g" width="%g" height="%g" rx="10" fill="#000" fill-opacity=".22" stroke="#f2cf6e" stroke-opacity=".75" stroke-width="1.6"/>' % (x, y, w, h),
         '<rect x="%g" y="%g" width="%g" height="%g" rx="7" fill="none" stroke="#f2cf6e" stroke-opacity=".3" stroke-width="1" stroke-dasharray="2 3"/>' % (x + 5, y + 5, w - 10, h - 10)]
    tw = len(label) * 8.5 + 18
    o.append('<rect x="%g" y="%g" width="%g" height="16" rx="3" fill="#0a1a3f" stroke="#f2cf6e" stroke-opacity=".75"/>' % (x + w / 2 - tw / 2, y - 8, tw))
    o.append(T(x + w / 2, y + 4.5, label, 11, "#f2cf6e", font=LABEL_FONT, weight="bold", extra=' letter-spacing="2"'))
    return "".join(o)

def engraved_suit(name, cx, cy, size):
    """a suit cut flat into the felt, filled with its colour's dark and edged in gold, its cut
    edge in shadow above and to the left: printed on the table, with nothing raised about it
    to look like a key"""
    d, red = SUIT[name]
    k = size / 100.0
    cut = '<path transform="translate(%g %g) scale(%g)" d="%s" stroke-linejoin="round" %s/>'
    x, y = cx - size / 2, cy - size / 2
    return (cut % (x, y, k, d, 'fill="none" stroke="#000" stroke-opacity=".45" stroke-width="%g"' % (2.4 / k)) +
            cut % (x + .8, y + .8, k, d, 'fill="%s" stroke="#f2cf6e" stroke-opacity=".85" stroke-width="%g"' % (
                "#8a2418" if red else "#03081a", 1.3 / k)))

def odds(cx, y, text):
    return T(cx, y, text, 16, "#f2cf6e", font=NUM_FONT, weight="bold", extra=' letter-spacing="1"')

def row_signs(cx, rows, towards):
    """words cut into the console's stone beside rows of keys, each with an arrow pointing to
    its row (towards -1: to the left); ROWS are (centre y, words). The arrows stand in one
    column and the block is centred on cx."""
    size, spacing, gap, aw = 15, 1.5, 6, 9  # aw: the arrow's length
    inks = [measure.ink(t, TITLE_FONT, size, "600", spacing) for _, t in rows]
    widest = max(r - l for l, r in inks)
    x0 = cx - (aw + gap + widest) / 2
    o = []
    for (cy, text), (left, right) in zip(rows, inks):
        if towards < 0:
            arrow = '<path d="M%g %gL%g %gL%g %gZ"/>' % (x0, cy, x0 + aw, cy - 6, x0 + aw, cy + 6)
            tx = x0 + aw + gap - left
        else:
            x1 = x0 + widest + gap
            arrow = '<path d="M%g %gL%g %gL%g %gZ"/>' % (x1 + aw, cy, x1, cy - 6, x1, cy + 6)
            tx = x1 - gap - right
        words = '<text x="%g" y="%g" font-family="%s" font-weight="600" font-size="%g" letter-spacing="%g">%s</text>' % (
            tx, cy + size * .35, TITLE_FONT, size, spacing, esc(text))
        o.append('<g fill="#fff" fill-opacity=".35" transform="translate(.8 1)">%s%s</g>' % (arrow, words))
        o.append('<g fill="#3a2606">%s%s</g>' % (arrow, words))
    return "".join(o)

def narrow_key(name, style, inset, inner):
    """a key face narrower than its rectangle by INSET on each side, so that close neighbours
    stand clearly apart; INNER(cx, cy) draws on it"""
    x, y, w, h = key_rect(name)
    return keyed(name, button(x + inset, y, w - 2 * inset, h, None, style) + inner(x + w / 2, y + h / 2))

def make_gamble():
    o = [panel_bg(800, 600, stone=False)]
    o.append('<rect width="800" height="26" fill="url(#pStone)"/><path d="M0 26H800" stroke="url(#gGoldH)" stroke-width="2.5"/>')
    o.append(frieze(6, 6, 788, 15, "#5a3c12", gap=8))
    # the table: felt between two rails, a warm light over the card
    o.append('<rect y="112" width="800" height="356" fill="url(#gFelt)"/>')
    o.append('<ellipse cx="400" cy="290" rx="260" ry="200" fill="url(#gSpot)"/>')
    o.append('<rect x="10" y="122" width="780" height="336" rx="14" fill="none" stroke="#f2cf6e" stroke-opacity=".35" stroke-width="1.2"/>')
    o.append(rail(112) + rail(468))
    # gamble amount at the top
    o.append(title(232, 84, "GAMBLE AMOUNT", 24, 2))
    o.append(dark_box(*METER_WINDOWS["stake"]))
    # colour and suit prizes
    o.append(title(212, 176, "CHOOSE COLOR", 18, 1) + title(212, 204, "TO WIN", 18, 1))
    o.append(dark_box(*METER_WINDOWS["colour"]))
    # the suit's side mirrors the colour's about the card, inside the table's frame
    o.append(title(800 - 212, 176, "CHOOSE SUIT", 18, 1) + title(800 - 212, 204, "TO WIN", 18, 1))
    o.append(dark_box(*METER_WINDOWS["suit"]))
    for cx in (96, 704):
        o.append('<g transform="translate(%g 136) scale(1.3)" filter="url(#fEmboss)">%s</g>' % (cx, WINGED_SUN))
    # what each guess covers and pays, printed flat on the felt under its prize; the keys
    # that make the guesses are on the console below
    o.append(felt_field(30, 302, 248, 152, "RED OR BLACK"))
    o.append('<path d="M154 318V410" stroke="#f2cf6e" stroke-opacity=".45"/>')
    o.append(T(154, 366, "OR", 12, "#f2cf6e", font=LABEL_FONT, weight="bold", extra=' stroke="#0a1a3f" stroke-width="6" paint-order="stroke"'))
    for cx, nm in ((70, "HEARTS"), (115, "DIAMONDS"), (193, "CLUBS"), (238, "SPADES")):
        o.append(engraved_suit(nm, cx, 350, 34))
    o.append(T(92.5, 400, "RED", 15, "#ff9a7a", font=TITLE_FONT, extra=' letter-spacing="3"') + T(215.5, 400, "BLACK", 15, "#d8e0f4", font=TITLE_FONT, extra=' letter-spacing="3"'))
    o.append(odds(154, 438, "PAYS \u00d72"))
    o.append(felt_field(800 - 30 - 248, 302, 248, 152, "ONE SUIT"))
    for j, nm in enumerate(("HEARTS", "DIAMONDS", "CLUBS", "SPADES")):
        cx = 800 - 154 + (j - 1.5) * 58
        o.append(engraved_suit(nm, cx, 350, 34))
        o.append(T(cx, 392, nm, 10, "#fff3c4", font=LABEL_FONT, weight="bold", extra=' letter-spacing=".5"'))
    o.append(odds(800 - 154, 438, "PAYS \u00d74"))
    # the card's place
    o.append('<rect x="307" y="152" width="186" height="244" rx="14" fill="#000" fill-opacity=".3"/>')
    o.append(goldframe(315, 160, 170, 230, 12, 3))
    o.append('<rect x="325" y="170" width="150" height="210" rx="10" fill="#0a1228"/>')
    # previous results
    o.append(title(400, 406, "PREVIOUS RESULTS", 14, 2))
    o.append(dark_box(287, 411, 226, 38))
    for x in (295, 340, 385, 430, 475):
        o.append('<rect x="%g" y="415" width="30" height="30" rx="3" fill="#1a2448"/>' % x)
    # key console: carved stone like the main screen's, with the keys in lapis wells
    o.append('<rect y="472" width="800" height="128" fill="url(#pStone)"/><rect y="472" width="800" height="128" fill="#000" fill-opacity=".22"/>')
    o.append('<path d="M0 473H800" stroke="#3a2606" stroke-width="2"/>')
    for (x, y, w, h) in ((64, 480, 118, 112), (618, 480, 118, 112), (348, 488, 104, 94)):
        o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="9" fill="#0a1228" stroke="#3a2606" stroke-width="2"/>' % (x, y, w, h))
        o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="url(#pLapisFleck)" stroke="#c8962e" stroke-opacity=".7"/>' % (x + 2, y + 2, w - 4, h - 4))
    # each row of keys named in the stone beside it: suits on top, colours below
    x, y, w, h = key_rect("cmdHearts")
    suit_row = y + h / 2
    x, y, w, h = key_rect("cmdRed")
    colour_row = y + h / 2
    for cx, towards in ((265, -1), (535, 1)):
        o.append('<rect x="%g" y="486" width="116" height="98" rx="6" fill="#000" fill-opacity=".12" stroke="#5a3c12" stroke-opacity=".6"/>' % (cx - 58))
        o.append('<path d="M%g 534.5H%g" stroke="#5a3c12" stroke-opacity=".5"/>' % (cx - 48, cx + 48))
        o.append(row_signs(cx, [(suit_row, "SUIT \u00d74"), (colour_row, "COLOR \u00d72")], towards))
    o.append(rail(596))
    # the suit keys: narrowed so that neighbours stand clearly apart
    for k, nm in (("cmdHearts", "HEARTS"), ("cmdDiamonds", "DIAMONDS"), ("cmdClubs", "CLUBS"), ("CmdSpades", "SPADES")):
        o.append(narrow_key(k, "sand", 4, lambda cx, cy, nm=nm: suit(nm, cx - 13, cy - 13, 26)))
    o.append(key_button("cmdRed", "RED", "carn", size=17))
    o.append(key_button("cmdBlack", "BLACK", "dark", size=17))
    o.append(key_button("cmdTakeWin", None, "gold", lines=["TAKE", "WIN"], size=19))
    defs = SUIT_DEFS + METER_DEFS + ALLBTN + GAMBLE_DEFS + IVORY
    svg("DOUBLEBACKDROP", 800, 600, "".join(o), defs, "Velquara gamble table")

# ------------------------------------------------------------------ menu panel and reel speed
def make_menu():
    o = [panel_bg(169, 498), '<rect width="169" height="498" fill="#000" fill-opacity=".15"/>']
    o.append(goldframe(2, 2, 165, 494, 6, 2.5))
    labels = [("cmdPayTable", "PAY TABLE", "lapis"), ("cmdPaylines", "PAYLINES", "lapis"), ("cmdReelSpeed", "REEL SPEED", "lapis"),
              ("cmdAbout", "ABOUT", "lapis"), ("cmdExitGame", "EXIT GAME", "carn")]
    for k, t, st in labels:
        o.append(key_button(k, t, st, MENU_AT, size=19, font=TITLE_FONT, r=8))
    x, y, w, h = key_rect("cmdCloseMenu", MENU_AT)
    # back arrow made of an ankh-like loop
    arrow = ('<use href="#h_ankh" x="%g" y="%g" width="30" height="30" fill="#5a3c12"/>' % (x + w / 2 - 15, y + 8) +
             '<path d="M%g %gl14-11v7h24v8h-24v7z" fill="#5a3c12"/>' % (x + w / 2 - 19, y + h - 24))
    o.append(key_button("cmdCloseMenu", None, "gold", MENU_AT, extra=arrow, lines=["CLOSE", "MENU"], size=22, font=TITLE_FONT, r=10))
    svg("MAINMENU", 169, 498, "".join(o), ALLBTN, "Velquara menu panel", MENU_AT)

SPEED_WORD = 11  # size of the words on the speed keys
CHANNEL = "#0b1330"  # the dark channel the speed keys stand in
# the frame the game lights around the current speed's key, a pixel a colour from the
# outside in: from the channel's dark up to the cream edge of a lit line lamp
SPEED_GLOW = ("#4a3008", "#8a5a10", "#d8961e", "#ffcc33", "#ffe98a", "#fff6cf")
SPEED_UNLIT = "#6b4a12"  # the same frame unlit: a bronze line half way out

def speed_frame():
    """How wide the lit frame is: SPEEDLIT is a speed key with the frame on every side."""
    sizes = {BUTTONS[k][2:] for k in SPEED}
    assert len(sizes) == 1, "the speed keys differ in size: %s" % sizes
    (w, h), = sizes
    pw, ph = PICTURE_SIZE["SPEEDLIT"]
    assert pw - w == ph - h and (pw - w) % 2 == 0 and pw > w, "SPEEDLIT does not frame a %dx%d key" % (w, h)
    return (pw - w) // 2

def make_speed_lit():
    pw, ph = PICTURE_SIZE["SPEEDLIT"]
    ring = speed_frame()
    o = ['<rect width="%d" height="%d" fill="%s"/>' % (pw, ph, CHANNEL)]
    # square cornered: the game copies the frame as four strips
    assert ring == len(SPEED_GLOW), "a glow of %d colours for a frame of %d" % (len(SPEED_GLOW), ring)
    for i, c in enumerate(SPEED_GLOW):
        o.append('<rect x="%g" y="%g" width="%g" height="%g" fill="none" stroke="%s"/>' % (i + .5, i + .5, pw - 2 * i - 1, ph - 2 * i - 1, c))
    svg("SPEEDLIT", pw, ph, "".join(o), comment="Velquara reel speed: the lit frame around the key of the speed in use")

def make_speed():
    o = [panel_bg(85, 386), '<rect width="85" height="386" fill="#000" fill-opacity=".15"/>', goldframe(2, 2, 81, 382, 6, 2.5)]
    o.append(T(42.5, 18, "REEL", 13, "#2a1804") + T(42.5, 32, "SPEED", 13, "#2a1804"))
    # the keys stand in a dark channel, as wide as the lit frame on each side and a pixel of
    # edge, so that the frame of any key falls on the channel's plain dark
    ring = speed_frame()
    rects = [key_rect(k, SPEED_AT) for k in SPEED]
    x0, y0 = min(r[0] for r in rects) - ring - 1, min(r[1] for r in rects) - ring - 1
    x1, y1 = max(r[0] + r[2] for r in rects) + ring + 1, max(r[1] + r[3] for r in rects) + ring + 1
    o.append('<rect x="%d" y="%d" width="%d" height="%d" fill="none" stroke="#f4dcaa" stroke-opacity=".5"/>' % (x0 + 1, y0 + 1, x1 - x0, y1 - y0))
    o.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (x0, y0, x1 - x0, y1 - y0, CHANNEL))
    o.append('<rect x="%g" y="%g" width="%d" height="%d" fill="none" stroke="#1a0f02"/>' % (x0 + .5, y0 + .5, x1 - x0 - 1, y1 - y0 - 1))
    # the frames of neighbouring keys share the gap between them; only one is ever lit, and
    # each key's unlit line keeps to its own half
    for x, y, w, h in rects:
        d = ring // 2
        o.append('<rect x="%g" y="%g" width="%d" height="%d" fill="none" stroke="%s"/>' % (x - d + .5, y - d + .5, w + 2 * d - 1, h + 2 * d - 1, SPEED_UNLIT))
    words = ("FASTEST", "FAST", "BRISK", "STEADY", "NORMAL")
    # every word keeps 8 pixels from its key's edge (the bevel and a margin inside the face);
    # the keys are too narrow for the words at a readable size, so all five are narrowed
    # alike, as much as the widest needs
    room = min(BUTTONS[k][2] for k in SPEED) - 16
    squeeze = min(1, room / max(measure.width(t, LABEL_FONT, SPEED_WORD) for t in words))
    for i, k in enumerate(SPEED):
        val = (70, 60, 50, 40, 30)[i]
        st = "lapis" if i else "carn"
        o.append(key_button(k, str(val), st if i < 4 else "turq", SPEED_AT, size=21, font=NUM_FONT, sub=words[i], r=8,
                            sub_size=SPEED_WORD, sub_squeeze=squeeze))
    o.append(frieze(10, 362, 65, 14, "#5a3c12", seq=("ankh", "djed", "ankh"), gap=8))
    svg("REELSPEED", 85, 386, "".join(o), ALLBTN, "Velquara reel speed panel", SPEED_AT)
    make_speed_lit()

# ------------------------------------------------------------------ about
def make_about():
    o = [panel_bg(595, 600, stone=False)]
    o.append(goldframe(6, 6, 583, 588, 10, 3))
    o.append('<rect x="14" y="14" width="567" height="28" fill="url(#pStone)"/>')
    o.append(frieze(18, 21, 559, 14, "#5a3c12", gap=8))
    o.append(title(297, 118, "VELQUARA", 64, 6))
    o.append('<g transform="translate(297 160) scale(1.6)">%s</g>' % WINGED_SUN)
    o.append(T(297, 212, "Version 0.1", 22, "#f2cf6e", font=NUM_FONT, weight="bold"))
    lines = ["A five-reel, twenty-line video slot",
             "from the treasure halls of the pharaohs.",
             "",
             "Line up the golden mask, the sacred eye,",
             "the scarab, the broad collar and the royal",
             "crook and flail from the leftmost reel.",
             "Three pyramids anywhere open fifteen",
             "free games with every win paid three times.",
             "Double any win on the turn of a card."]
    for i, t in enumerate(lines):
        o.append(T(297, 262 + i * 27, t, 19, "#f3e6c6", font=NUM_FONT, weight="normal"))
    # decorative symbols
    for i, nm in enumerate(("TUT", "EYE", "PYRAMID", "SCARAB")):
        pass
    o.append(frieze(40, 515, 515, 18, "#c8962e", gap=12))
    o.append(key_button("cmdAboutClose", "CLOSE", "gold", ABOUT_AT, size=17, font=TITLE_FONT))
    svg("ABOUT", 595, 600, "".join(o), ALLBTN, "Velquara about screen", ABOUT_AT)

# ------------------------------------------------------------------ pay table
# most valuable first: by the five-of-a-kind prize, then four, ...; ties keep the table's order
TIMES = {2: "DOUBLE", 3: "TRIPLE", 4: "QUADRUPLE", 5: "QUINTUPLE"}
PAYS = sorted(((g, LINE_PAYS[g][1:]) for g in PAY_GROUPS), key=lambda gp: [-v for v in gp[1][::-1]])

def sym_defs(names):
    out = []
    for n in names:
        g, d = S.symbol_group(n)
        out.append(d)
        out.append('<symbol id="sym%s" viewBox="0 0 120 120">%s%s</symbol>' % (n, S.reel_bg(), g))
    return "".join(out)

def make_paytable():
    names = [p[0] for p in PAYS] + ["PYRAMID"]
    o = [panel_bg(800, 600, stone=False)]
    o.append('<rect width="800" height="54" fill="url(#pStone)"/><path d="M0 54H800" stroke="url(#gGoldH)" stroke-width="2.5"/>')
    o.append(title(425, 42, "PAY TABLE", 34, 6))
    o.append(frieze(62, 14, 200, 18, "#5a3c12", gap=8) + frieze(588, 14, 200, 18, "#5a3c12", gap=8))
    # grid of 12 cells
    x0, y0, cw, ch = 60, 62, 183, 122
    cells = PAYS + [("PYRAMID", None)]
    for i, (nm, pays) in enumerate(cells):
        cx, cy = x0 + (i % 4) * cw, y0 + (i // 4) * ch
        o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="#071030" fill-opacity=".6" stroke="#c8962e" stroke-opacity=".55"/>' % (cx + 3, cy + 3, cw - 6, ch - 6))
        o.append('<rect x="%g" y="%g" width="82" height="82" rx="4" fill="#2a1a04"/>' % (cx + 9, cy + 19))
        o.append('<use href="#sym%s" x="%g" y="%g" width="78" height="78"/>' % (nm, cx + 11, cy + 21))
        if pays:
            rows = [(k + 1, v) for k, v in enumerate(pays) if v][::-1]
            n = len(rows)
            for j, (k, v) in enumerate(rows):
                yy = cy + ch / 2 + 6 + (j - (n - 1) / 2.0) * 19
                o.append(T(cx + 110, yy, "%d\u00d7" % k, 16, "#f2cf6e", font=NUM_FONT, weight="bold", anchor="end"))
                o.append(T(cx + 116, yy, "%d" % v, 17, "#fff8e6", font=NUM_FONT, weight="bold", anchor="start"))
        else:
            rows = [(k, v) for k, v in enumerate(SCATTER_PAYS) if v][::-1]
            for j, (k, v) in enumerate(rows):
                yy = cy + 30 + j * 19
                o.append(T(cx + 110, yy, "%d\u00d7" % k, 16, "#f2cf6e", font=NUM_FONT, weight="bold", anchor="end"))
                o.append(T(cx + 116, yy, "%d" % v, 17, "#fff8e6", font=NUM_FONT, weight="bold", anchor="start"))
            o.append(T(cx + 138, cy + 108, "\u00d7 TOTAL BET", 11, "#f2cf6e", font=LABEL_FONT, weight="bold"))
            o.append(T(cx + 50, cy + 114, "ANYWHERE", 10, "#f2cf6e", font=LABEL_FONT, weight="bold"))
    # rules
    ry = y0 + 3 * ch + 6
    o.append(T(425, ry + 4, "Line wins pay from the leftmost reel, times the bet per line. Each symbol pays once: its best win.", 13.5, "#f3e6c6", font=LABEL_FONT, weight="bold"))
    # the two boxes span the grid above them, rims and all, with the grid's margin to the edge
    gap = 15
    bw = (x0 + 4 * cw - 3 - 3 - (x0 + 3 + 3) - gap) // 2
    fg = FREE_GAMES
    free = ["%d or more pyramids anywhere win" % fg["trigger_pyramids"],
            "%d FREE GAMES at %s PAYS." % (fg["games_per_trigger"], TIMES[fg["multiplier"]]),
            "Pyramids in free games win %d more." % fg["games_per_trigger"]]
    for j, (hd, txt) in enumerate((("FREE GAMES", free),
                                   ("GAMBLE", ["After a win press DOUBLE.", "Guess the color: win \u00d72.", "Guess the suit: win \u00d74.  Five cards at most."]))):
        bx = x0 + 6 + j * (bw + gap)
        o.append(lapis_board(bx, ry + 14, bw, 112, 8))
        o.append(title(bx + bw / 2, ry + 40, hd, 20, 3))
        for k, t in enumerate(txt):
            o.append(T(bx + bw / 2, ry + 64 + k * 21, t, 16, "#fff3c4", font=LABEL_FONT, weight="bold"))
    # close key at the left edge
    o.append('<rect x="4" y="56" width="52" height="544" fill="url(#pStone)"/><path d="M56.5 54V600" stroke="url(#gGoldH)" stroke-width="2.5"/>')
    o.append(vfrieze(17, 66, 250, 18, "#5a3c12", gap=10))
    o.append(vfrieze(17, 476, 118, 18, "#5a3c12", gap=10))
    o.append(key_button("cmdPTClose", None, "gold", lines=list("CLOSE"), size=17, font=TITLE_FONT))
    svg("PAYTABLE", 800, 600, "".join(o), sym_defs(names) + ALLBTN, "Velquara pay table")

# ------------------------------------------------------------------ paylines
def make_paylines():
    o = [panel_bg(800, 600, stone=False)]
    o.append('<rect width="800" height="54" fill="url(#pStone)"/><path d="M0 54H800" stroke="url(#gGoldH)" stroke-width="2.5"/>')
    o.append(title(400, 42, "PAYLINES", 34, 6))
    o.append(frieze(20, 14, 230, 18, "#5a3c12", gap=8) + frieze(550, 14, 230, 18, "#5a3c12", gap=8))
    cw, ch = 150, 118
    x0, y0 = 25, 66
    for L in range(1, 21):
        i = L - 1
        gx, gy = x0 + (i % 5) * (cw + 3), y0 + (i // 5) * ch
        col = LINE_COLOURS[i]
        o.append('<rect x="%g" y="%g" width="%g" height="%g" rx="8" fill="#071030" fill-opacity=".6" stroke="#c8962e" stroke-opacity=".55"/>' % (gx, gy, cw - 4, ch - 8))
        # number badge
        o.append('<circle cx="%g" cy="%g" r="13" fill="#2a1a04"/><circle cx="%g" cy="%g" r="11.5" fill="%s"/>' % (gx + 18, gy + 18, gx + 18, gy + 18, col))
        o.append(T(gx + 18, gy + 23.5, str(L), 15, "#1a1208", font=NUM_FONT, weight="bold"))
        # 5 x 3 grid
        s = 20
        ox, oy = gx + 36, gy + 8
        cells = []
        shape = PAYLINES[i]
        for r in range(5):
            for row in range(3):
                on = "TMB"[row] == shape[r]
                cells.append('<rect x="%g" y="%g" width="%g" height="%g" rx="2" fill="%s"%s/>' % (
                    ox + r * (s + 1), oy + row * (s + 1), s, s, col if on else "#e9d6a8", "" if on else ' fill-opacity=".22"'))
        o.append("".join(cells))
        pts = " ".join("%g,%g" % (ox + r * (s + 1) + s / 2, oy + "TMB".index(shape[r]) * (s + 1) + s / 2) for r in range(5))
        o.append('<polyline points="%s" fill="none" stroke="#1a1208" stroke-width="4" stroke-linejoin="round" stroke-linecap="round"/>' % pts)
        o.append('<polyline points="%s" fill="none" stroke="#fffbe6" stroke-width="2" stroke-linejoin="round" stroke-linecap="round"/>' % pts)
        # small written description under the grid
        o.append(T(gx + 36 + 52, gy + 92, "LINE %d" % L, 12, "#f2cf6e", font=LABEL_FONT, weight="bold"))
    o.append(T(400, 545, "Wins pay on played lines, left to right, starting on the leftmost reel.", 14, "#f3e6c6", font=LABEL_FONT, weight="bold"))
    o.append(key_button("cmdPLClose", "CLOSE", "gold", size=20, font=TITLE_FONT))
    svg("PAYLINES", 800, 600, "".join(o), ALLBTN, "Velquara paylines: the twenty line shapes")

# ------------------------------------------------------------------ banners
def banner_base(o):
    o.append('<rect width="792" height="98" rx="8" fill="#2a1a04"/><rect x="2" y="2" width="788" height="94" rx="7" fill="url(#gBevel)"/>')
    o.append('<rect x="6" y="6" width="780" height="86" rx="5" fill="url(#gLapisR)"/><rect x="6" y="6" width="780" height="86" rx="5" fill="url(#pLapisFleck)"/>')

# Where the view writes the count of free games still to play (window pixels): 48-pixel
# digits drawn from (40, 500), whose ink, on frames of a feature written by velquara-replay
# --png, starts at x 42 and ends by x 71 with one digit, by x 100 with the first two-digit
# counts (14 down to 10) and by x 108 with the widest (20 and 30); rows 514 to 558.
COUNT_LEFT, COUNT_END_ONE, COUNT_END_TWO, COUNT_END_WIDEST = 42, 71, 100, 108
COUNT_TOP, COUNT_BOTTOM = 514, 559
BANNER_AT = (4, 499)  # where the view draws both banners

def count_window():
    """The count's window in banner pixels. The count starts at the same x however many digits
    it has, so the window is centred between a one-digit and a two-digit count (each is then
    off centre by a few pixels) and reaches 6 pixels past the widest; it is as high as the
    banner's lapis allows, with the digits in the middle."""
    cx = ((COUNT_LEFT + COUNT_END_ONE) / 2 + (COUNT_LEFT + COUNT_END_TWO) / 2) / 2
    half = COUNT_END_WIDEST + 6 - cx
    cy = (COUNT_TOP + COUNT_BOTTOM) / 2
    half_h = cy - (BANNER_AT[1] + 8)
    return cx - half - BANNER_AT[0], cy - half_h - BANNER_AT[1], 2 * half, 2 * half_h

def make_banners():
    o = []
    banner_base(o)
    o.append(S.pyr_rays(40, 0, .18, 396, 49, 420))
    o.append(title(396, 50, "YOU HAVE WON 15 FREE GAMES", 29, 2))
    o.append(T(396, 80, "ALL WINS PAY TRIPLE", 17, "#fff3c4", font=LABEL_FONT, weight="bold", extra=' letter-spacing="4"'))
    for x in (48, 744):
        o.append('<g transform="translate(%g 13) scale(.6)"><use href="#symPYRAMID" width="120" height="120"/></g>' % (x - 36))
    svg("YOUWON", 792, 98, "".join(o), sym_defs(["PYRAMID"]), "Velquara banner: free games won")
    o = []
    banner_base(o)
    bx, by, bw, bh = count_window()
    o.append(dark_box(bx, by, bw, bh, rim=2.5))
    o.append(frieze(bx, by + bh + 8, bw, 12, "#f2cf6e", seq=("ankh", "djed"), gap=10))
    mid = (bx + bw + 714) / 2  # between the window and the pyramid
    o.append(title(mid, 50, "FREE GAMES REMAINING", 30, 2))
    o.append(T(mid, 80, "EVERY WIN PAYS TRIPLE", 17, "#fff3c4", font=LABEL_FONT, weight="bold", extra=' letter-spacing="4"'))
    o.append('<g transform="translate(714 13) scale(.6)"><use href="#symPYRAMID" width="120" height="120"/></g>')
    svg("REMAINING", 792, 98, "".join(o), sym_defs(["PYRAMID"]) + METER_DEFS, "Velquara free games panel; the game writes the count in the dark window on the left")
    # what the free games won, shown over the reels when they end; the game writes the
    # total in the dark box on the right
    o = []
    banner_base(o)
    o.append(S.pyr_rays(40, 0, .14, 240, 49, 300))
    o.append('<g transform="translate(14 13) scale(.6)"><use href="#symPYRAMID" width="120" height="120"/></g>')
    # the title's ink centred between the pyramid tile (to x 86) and the total's box (rim from 466)
    mid = (86 + 466) / 2
    left, right = measure.ink("FREE GAMES WON", TITLE_FONT, 30, "600", 3)
    o.append(title(mid - (left + right) / 2, 50, "FREE GAMES WON", 30, 3, anchor="start"))
    o.append(T(mid, 80, "THE WHOLE FEATURE, TRIPLE PAYS", 15, "#fff3c4", font=LABEL_FONT, weight="bold", extra=' letter-spacing="3"'))
    o.append(dark_box(470, 8, 306, 82))
    svg("FEATURETOTAL", 792, 98, "".join(o), sym_defs(["PYRAMID"]) + METER_DEFS, "Velquara banner: what the free games won, written in the dark box on the right")

# ------------------------------------------------------------------ start-up picture
def make_splash():
    o = []
    o.append('<rect width="800" height="600" fill="url(#sky)"/>')
    o.append('<circle cx="400" cy="330" r="150" fill="url(#sunG)"/>')
    o.append(S.pyr_rays(36, 0, .10, 400, 330, 700))
    # stars
    import random
    rnd = random.Random(7)
    st = "".join('<circle cx="%d" cy="%d" r="%.1f"/>' % (rnd.randint(0, 800), rnd.randint(60, 250), rnd.choice((.6, .8, 1.1))) for _ in range(70))
    o.append('<g fill="#fff6d8" fill-opacity=".7">%s</g>' % st)
    # pyramids
    def pyr(cx, base, hw, h):
        return ('<path d="M%g %gL%g %gH%gZ" fill="url(#pyLs)"/><path d="M%g %gL%g %gH%gZ" fill="url(#pyRs)"/>' % (
            cx, base - h, cx - hw, base, cx, cx, base - h, cx + hw, base, cx))
    o.append(pyr(160, 470, 150, 170) + pyr(620, 470, 190, 215) + pyr(390, 470, 110, 120))
    o.append('<path d="M0 460Q200 440 400 462T800 455V600H0Z" fill="#b58a48"/><path d="M0 480Q250 466 500 484T800 478V600H0Z" fill="#8a6432"/>')
    # title block
    o.append('<rect y="28" width="800" height="26" fill="url(#pStone)"/><path d="M0 28H800M0 54H800" stroke="url(#gGoldH)" stroke-width="2"/>')
    o.append(frieze(10, 33, 780, 16, "#5a3c12", gap=8))
    o.append('<g transform="translate(400 118) scale(2.2)" filter="url(#fEmboss)">%s</g>' % WINGED_SUN)
    o.append(title(400, 236, "VELQUARA", 100, 8))
    o.append(T(400, 284, "TREASURES OF THE PHARAOHS", 22, "#fff3c4", font=TITLE_FONT, extra=' letter-spacing="6"'))
    # symbols along the foot
    row = ["SCARAB", "EYE", "TUT", "PYRAMID", "NECKLACE"]
    for i, nm in enumerate(row):
        x = 400 + (i - 2) * 132 - 60
        o.append('<rect x="%d" y="%d" width="124" height="124" rx="6" fill="#2a1a04"/><rect x="%d" y="%d" width="122" height="122" rx="5" fill="url(#gBevel)"/>' % (x - 2, 446, x - 1, 447))
        o.append('<use href="#sym%s" x="%d" y="449" width="118" height="118"/>' % (nm, x + 1))
    o.append('<rect y="578" width="800" height="22" fill="url(#pStone)"/><path d="M0 578H800" stroke="url(#gGoldH)" stroke-width="2"/>')
    o.append(T(400, 594, "20 LINES  \u2022  FREE GAMES AT TRIPLE PAYS  \u2022  DOUBLE UP", 13, "#3a2606", font=LABEL_FONT, weight="bold", extra=' letter-spacing="2"'))
    defs = sym_defs(row) + (
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#050c24"/><stop offset=".45" stop-color="#163a86"/><stop offset=".75" stop-color="#b06a3a"/><stop offset="1" stop-color="#f0b060"/></linearGradient>'
        '<radialGradient id="sunG" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#fff6cf"/><stop offset=".35" stop-color="#ffd060" stop-opacity=".8"/><stop offset="1" stop-color="#ff9020" stop-opacity="0"/></radialGradient>'
        '<linearGradient id="pyLs" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f0c880"/><stop offset="1" stop-color="#b07a3a"/></linearGradient>'
        '<linearGradient id="pyRs" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8a5a2a"/><stop offset="1" stop-color="#4a2e14"/></linearGradient>')
    svg("SSCREEN", 800, 600, "".join(o), defs, "Velquara start-up picture")

# ------------------------------------------------------------------ window icon
def make_icon():
    o = ['<rect width="48" height="48" rx="9" fill="#2a1a04"/><rect x="1.5" y="1.5" width="45" height="45" rx="8" fill="url(#gGold)"/>',
         '<rect x="4" y="4" width="40" height="40" rx="6" fill="url(#gLapisR)"/>',
         S.pyr_rays(12, 0, .35, 24, 15, 40).replace("<path", '<path clip-path="url(#ic)"'),
         '<circle cx="24" cy="15" r="7" fill="#ffe07a"/>',
         '<path d="M24 12L7 40H24Z" fill="#f6dca0"/><path d="M24 12L41 40H24Z" fill="#a87a3a"/><path d="M24 12L20.5 18H27.5Z" fill="#fff3c4"/>',
         '<path d="M4 40H44V38Q24 36 4 39Z" fill="#c9a05a"/>']
    svg("ICON", 48, 48, "".join(o), '<clipPath id="ic"><rect x="4" y="4" width="40" height="40" rx="6"/></clipPath>', "Velquara window icon")

# ------------------------------------------------------------------ autoplay
def make_autoplay():
    """The autoplay panel over the reels: how many games, the single win that stops it, and
    START and CLOSE. The game lights the choices in force with a gold ring outside the key."""
    from layout import AUTOPLAY_AT
    w, h = PICTURE_SIZE["AUTOPLAY"]
    ox, oy = AUTOPLAY_AT
    o = [panel_bg(w, h, stone=False), goldframe(2, 2, w - 4, h - 4, 8, 3)]
    o.append(title(w / 2, 42, "AUTOPLAY", 28, 5))
    row = lambda k: key_rect(k, AUTOPLAY_AT)
    o.append(T(w / 2, row("cmdAuto10")[1] - 11, "GAMES TO PLAY", 13, "#f2cf6e", font=LABEL_FONT, weight="bold", extra=' letter-spacing="3"'))
    o.append(T(w / 2, row("cmdAutoNoLimit")[1] - 11, "STOP ON A SINGLE WIN OVER", 13, "#f2cf6e", font=LABEL_FONT, weight="bold", extra=' letter-spacing="3"'))
    for k, t in (("cmdAuto10", "10"), ("cmdAuto25", "25"), ("cmdAuto50", "50"), ("cmdAuto100", "100")):
        o.append(key_button(k, t, "turq", AUTOPLAY_AT, size=20, font=TITLE_FONT))
    for k, t in (("cmdAutoNoLimit", "NO LIMIT"), ("cmdAutoLimit100", "100"), ("cmdAutoLimit1000", "1,000"), ("cmdAutoLimit10000", "10,000")):
        o.append(key_button(k, t, "lapis", AUTOPLAY_AT, size=12.5 if k == "cmdAutoNoLimit" else 18, font=TITLE_FONT))
    o.append(key_button("cmdAutoStart", "START", "gold", AUTOPLAY_AT, size=20, font=TITLE_FONT, r=8))
    o.append(key_button("cmdAutoClose", "CLOSE", "carn", AUTOPLAY_AT, size=20, font=TITLE_FONT, r=8))
    svg("AUTOPLAY", w, h, "".join(o), ALLBTN, "Velquara autoplay panel", AUTOPLAY_AT)

# ------------------------------------------------------------------ not saving
def make_unsaved_key():
    """PLAY WITHOUT SAVING, on the strip across the top that says the game is not being kept:
    a carnelian twin of the EXIT mark, so that it reads as a choice with a cost."""
    x, y, w, h = key_rect("cmdPlayUnsaved")
    face = ('<rect x="0" y="0" width="%g" height="%g" rx="3" fill="#2a1a04"/>' % (w, h) +
            '<rect x="1" y="1" width="%g" height="%g" rx="2.5" fill="url(#gCarn)"/>' % (w - 2, h - 2) +
            '<text x="%g" y="13" font-family="%s" font-weight="bold" font-size="11" text-anchor="middle" '
            'letter-spacing=".5" fill="#fff3c4">PLAY WITHOUT SAVING</text>' % (w / 2, LABEL_FONT))
    svg("UNSAVEDKEY", w, h, keyed("cmdPlayUnsaved", face), "", "Velquara play-without-saving key", (x, y))

# ------------------------------------------------------------------ game recall
RECALL_TAB_AT = (166, 0)

def make_recall_tab():
    """The menu's recall key, beside the menu."""
    menu_tab("MENURECALL", "cmdRecall", "GAME RECALL", RECALL_TAB_AT, 16.5, "Velquara menu: the game recall key")

def make_recall():
    """The recall screen: the meters across the top, the game on the left, its reels on the
    right over the board of its pays, and the keys along the foot. The game draws the words,
    the symbols and the marks."""
    o = titled_screen("GAME RECALL")
    o.append(dark_box(14, 60, 772, 34))
    # Dark boxes like the records screen's: the words read as well, and the page downloads less.
    o.append(dark_box(14, 104, 292, 424))
    # the reels' frame: five columns of three 90-pixel cells
    o.append(dark_box(327, 104, 450, 270))
    for i in range(1, 5):
        o.append('<path d="M%g 104V374" stroke="#c8962e" stroke-opacity=".55" stroke-width="2"/>' % (327 + 90 * i))
    o.append(dark_box(322, 386, 460, 142))
    keys = [("cmdRecallOlder", ["◀ OLDER", "GAME"], "lapis"), ("cmdRecallSpinBack", ["◀ FREE", "GAME"], "turq"),
            ("cmdRecallSpinOn", ["FREE ▶", "GAME"], "turq"), ("cmdRecallNewer", ["NEWER ▶", "GAME"], "lapis")]
    for k, lines, st in keys:
        o.append(key_button(k, None, st, lines=lines, size=16, font=TITLE_FONT, r=8))
    o.append(key_button("cmdRecallClose", "CLOSE", "gold", size=20, font=TITLE_FONT, r=8))
    svg("RECALL", 800, 600, "".join(o), ALLBTN + METER_DEFS, "Velquara game recall screen")

# ------------------------------------------------------------------ records
RECORDS_TAB_AT = (166, 78)

def make_records_tab():
    """The menu's records key, under the recall key."""
    menu_tab("MENURECORDS", "cmdRecords", "RECORDS", RECORDS_TAB_AT, 18, "Velquara menu: the records key")

def make_records():
    """The records screen: the player's figures on the left, the credit chart on the right,
    the return across the foot above the CLOSE key. The game draws the words, the line and
    its marks."""
    o = titled_screen("RECORDS")
    # Dark boxes, not lapis boards: the words and the line read as well on them, and plain
    # boxes keep the picture small enough for the web page's download.
    o.append(dark_box(14, 64, 292, 326))
    o.append(dark_box(322, 64, 464, 326))
    o.append(dark_box(14, 400, 772, 128))
    o.append(key_button("cmdRecordsClose", "CLOSE", "gold", size=20, font=TITLE_FONT, r=8))
    svg("RECORDS", 800, 600, "".join(o), ALLBTN + METER_DEFS, "Velquara records screen")

def make_all():
    make_suits(); make_cards(); make_gamble(); make_menu(); make_speed(); make_about()
    make_recall_tab(); make_recall(); make_records_tab(); make_records(); make_autoplay(); make_unsaved_key()
    make_paytable(); make_paylines(); make_banners(); make_splash(); make_icon()
