"""The two animated symbols, each a 5 x 3 sheet of 120-pixel cells."""
import math
from common import *
from symbols import *

def cell(i, inner):
    top, left = 120 * (i % 3), 120 * (i // 3)
    return '<svg x="%d" y="%d" width="120" height="120" viewBox="0 0 120 120" overflow="hidden">%s</svg>' % (left, top, inner)

# The TUT sheet: the mask wakes up. A warm aura and slow rays swell behind it, a
# double shine runs across the gold (and only the gold: the lapis stripes stay
# dark, which is what makes it read as metal), the cobra's jewel catches the light,
# then both eyes flare. Everything is still at the loop's seam, so cell 14 runs into
# cell 1, and cell 1 is a hair away from the still picture in cell 0.
SWEEP_X = {3: 5, 4: 33, 5: 61, 6: 89, 7: 117, 8: 145}        # shine centre at y 60
JEWEL = {4: 1.0, 5: .45}
EYES = {5: .3, 6: .6, 7: .9, 8: 1.0, 9: .8, 10: .5, 11: .25}
SHINE_TILT = 25                                                  # degrees, top edge leading

def tut_anim_defs():
    stripe_mask = ('<pattern id="mStripe" width="120" height="7" patternUnits="userSpaceOnUse"><rect width="120" height="3.6" fill="#fff"/></pattern>'
                   '<pattern id="mBeard" width="12" height="5" patternUnits="userSpaceOnUse"><rect width="12" height="2.5" fill="#fff"/></pattern>')
    gold = ('<mask id="tGold" maskUnits="userSpaceOnUse" x="0" y="0" width="120" height="120">'
            '<path d="%s" fill="url(#mStripe)"/>'
            '<path d="M38 36C34 48 34 66 38 80L44 90H76L82 80C86 66 86 48 82 36Z" fill="#fff"/>'
            '<path d="%s" fill="#fff"/>'
            '<path d="M40 33C46 28 74 28 80 33L81 37C74 33 46 33 39 37Z" fill="#fff"/>'
            '<path d="M57.5 31.5C56 26 57 21 60 18.5 63 21 64 26 62.5 31.5Z" fill="#fff"/>'
            '<path d="M54.5 84H65.5L64 108Q60 111 56 108Z" fill="url(#mBeard)"/>'
            '<path d="M44 50Q50 45.5 56 50Q50 54 44 50ZM64 50Q70 45.5 76 50Q70 54 64 50Z" fill="#000"/>'
            '</mask>') % (TUT_NEMES, TUT_FACE)
    shine = ('<linearGradient id="tShine" x1="0" y1="0" x2="1" y2="0">'
             '<stop offset="0" stop-color="#ffe890" stop-opacity="0"/><stop offset=".3" stop-color="#ffe890" stop-opacity=".3"/>'
             '<stop offset=".5" stop-color="#fff8dc" stop-opacity=".72"/><stop offset=".7" stop-color="#ffe890" stop-opacity=".3"/>'
             '<stop offset="1" stop-color="#ffe890" stop-opacity="0"/></linearGradient>')
    aura = ('<radialGradient id="tAura" cx=".5" cy=".5" r=".5"><stop offset=".5" stop-color="#ffc030" stop-opacity=".95"/>'
            '<stop offset=".78" stop-color="#f09018" stop-opacity=".5"/><stop offset="1" stop-color="#e07810" stop-opacity="0"/></radialGradient>'
            '<radialGradient id="tRayFade" cx=".5" cy=".5" r=".5"><stop offset=".3" stop-color="#fff"/><stop offset="1" stop-color="#fff" stop-opacity="0"/></radialGradient>'
            '<mask id="tRays" maskUnits="userSpaceOnUse" x="0" y="0" width="120" height="120"><circle cx="60" cy="52" r="62" fill="url(#tRayFade)"/></mask>')
    glint = ('<radialGradient id="tGlint" cx=".5" cy=".5" r=".5"><stop offset="0" stop-color="#fff"/><stop offset=".35" stop-color="#fff8d0" stop-opacity=".85"/>'
             '<stop offset="1" stop-color="#ffd860" stop-opacity="0"/></radialGradient>'
             '<symbol id="tStar" viewBox="-10 -10 20 20" overflow="visible"><circle r="4.2" fill="url(#tGlint)"/>'
             '<path d="M0-10L1.1-1.1 10 0 1.1 1.1 0 10-1.1 1.1-10 0-1.1-1.1Z" fill="#fffdf0"/>'
             '<path d="M0-5.5L.7-.7 5.5 0 .7.7 0 5.5-.7.7-5.5 0-.7-.7Z" fill="#fff" transform="rotate(45)"/></symbol>')
    return TUT_DEFS + stripe_mask + gold + shine + aura + glint

def tut_frame(i):
    t = (i - 0.5) / 14.0
    swell = math.sin(math.pi * t) ** 2          # near 0 at both ends of the loop, 1 mid-loop
    o = [reel_bg()]
    if swell > 0.02:
        o.append('<ellipse cx="60" cy="58" rx="%.1f" ry="%.1f" fill="url(#tAura)" opacity="%.2f"/>' % (50 + 12 * swell, 54 + 10 * swell, .85 * swell))
        o.append('<g mask="url(#tRays)">%s</g>' % pyr_rays(16, 22.5 * t, .6 * swell, 60, 52, 90).replace("#ffd866", "#e8901a"))
    k = 1 + .025 * swell                          # the mask draws a breath as it wakes
    head = [tut()]
    if swell > 0.02:
        head.append('<rect width="120" height="120" fill="#ffe9a0" opacity="%.2f" mask="url(#tGold)"/>' % (.28 * swell))
    if i in SWEEP_X:
        x = SWEEP_X[i]
        head.append('<g mask="url(#tGold)"><g transform="rotate(%d %d 60)">'
                    '<rect x="%d" y="-40" width="34" height="200" fill="url(#tShine)"/>'
                    '<rect x="%d" y="-40" width="10" height="200" fill="url(#tShine)" opacity=".7"/></g></g>' % (SHINE_TILT, x, x - 17, x - 36))
    if i in JEWEL:
        s = 14 * JEWEL[i]
        head.append('<use href="#tStar" x="%.1f" y="%.1f" width="%.1f" height="%.1f" transform="rotate(%d 60 21.8)"/>' % (60 - s / 2, 21.8 - s / 2, s, s, 15 * i))
    if i in EYES:
        g = EYES[i]
        for ex in (50, 70):
            head.append('<ellipse cx="%d" cy="50" rx="%.1f" ry="%.1f" fill="url(#tGlint)" opacity="%.2f"/>' % (ex, 6 + 3 * g, 3.5 + 2 * g, .9 * g))
            s = 8 + 18 * g
            head.append('<use href="#tStar" x="%.1f" y="%.1f" width="%.1f" height="%.1f" transform="rotate(%d %d 49.5)"/>' % (ex + .8 - s / 2, 49.5 - s / 2, s, s, 12 * (i - 5), ex + .8))
    o.append('<g transform="translate(60 64) scale(%.4f) translate(-60 -64)">%s</g>' % (k, "".join(head)))
    return "".join(o)

def make_anim():
    body = [cell(0, reel_bg() + tut())] + [cell(i, tut_frame(i)) for i in range(1, 15)]
    svg("ANIM", 600, 360, "".join(body), tut_anim_defs(), "Velquara TUT animation: 15 cells of 120 x 120, cell i at left 120*(i div 3), top 120*(i mod 3); cell 0 is the still symbol, cells 1-14 loop")

def make_pyranim():
    defs = PYR_DEFS + ('<radialGradient id="halo" cx=".5" cy=".5" r=".5"><stop offset=".7" stop-color="#ffe07a" stop-opacity="0"/>'
                       '<stop offset=".86" stop-color="#ffe07a" stop-opacity=".9"/><stop offset="1" stop-color="#ffb020" stop-opacity="0"/></radialGradient>')
    body = [cell(0, reel_bg() + pyramid())]
    for i in range(1, 15):
        t = (i - 1) / 14.0
        glow = (1 - math.cos(2 * math.pi * t)) / 2
        o = [reel_bg()]
        o.append('<circle cx="60" cy="60" r="60" fill="url(#halo)" opacity="%.2f"/>' % (.35 + .65 * glow))
        o.append(pyramid(rot=22.5 * t, glow=.25 + .75 * glow))
        # sparks rising off the capstone
        for k in range(3):
            ph = (t + k / 3.0) % 1.0
            y = 22 - 18 * ph
            x = 60 + (k - 1) * 10 * ph
            op = math.sin(math.pi * ph)
            o.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fff6cf" opacity="%.2f"/>' % (x, y, 1.2 + 1.2 * op, op))
        body.append(cell(i, "".join(o)))
    svg("PYRANIM", 600, 360, "".join(body), defs, "Velquara pyramid animation: 15 cells of 120 x 120, cell i at left 120*(i div 3), top 120*(i mod 3); cell 0 is the still symbol, cells 1-14 loop")

def make_all():
    make_anim()
    make_pyranim()
