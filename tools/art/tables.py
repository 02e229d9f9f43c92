"""The game's own tables, read straight from the C++ headers.

The artwork draws key faces under the button rectangles, the line shapes on the
paylines screen and the prizes on the pay table. Keeping a second copy here would
let the pictures drift from the game, so every run parses the headers instead and
stops if they no longer look the way this reader expects.
"""
import os
import re

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

CONTROLS_H = os.path.join(REPO, "ui", "ControlTable.h")
PAYLINES_H = os.path.join(REPO, "evaluation", "Paylines.h")
PAYTABLE_H = os.path.join(REPO, "evaluation", "PayTable.h")

# kLinePays rows in the order of the symbol groups.
PAY_GROUPS = ["TUT", "SCARAB", "EYE", "STAFF", "NECKLACE", "ACE", "KING", "QUEEN", "JACK", "TEN", "NINE"]


class TableError(SystemExit):
    pass


def _read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def _block(text, name, path):
    """The brace-enclosed initialiser of `name`, comments kept (they carry the group names)."""
    m = re.search(r"\b%s\b[^=;{]*=?\s*\{" % re.escape(name), text)
    if not m:
        raise TableError("%s: no %s found" % (path, name))
    depth, i = 1, m.end()
    while depth and i < len(text):
        depth += {"{": 1, "}": -1}.get(text[i], 0)
        i += 1
    return text[m.end():i - 1]


def _expect(what, got, want, path):
    if got != want:
        raise TableError("%s: found %d %s, expected %d; the header changed shape, fix tools/art/tables.py" % (path, got, what, want))


def read_buttons(path=CONTROLS_H):
    """name -> (x, y, w, h) in window pixels, in form order."""
    body = _block(_read(path), "kControls", path)
    rows = re.findall(r'\{\s*"(\w+)"\s*,\s*(-?\d+)\s*,\s*(-?\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(?:true|false)\s*,\s*\d+\s*\}', body)
    _expect("buttons", len(rows), 37, path)
    buttons = {}
    for name, x, y, w, h in rows:
        buttons[name] = (int(x), int(y), int(w), int(h))
    _expect("distinct button names", len(buttons), 37, path)
    return buttons


def read_paylines(path=PAYLINES_H):
    """Twenty strings of five row letters, T / M / B, line 1 first."""
    body = _block(_read(path), "kPaylines", path)
    word = r"\s*(Top|Middle|Bottom)\s*"
    rows = re.findall(r"\{" + ",".join([word] * 5) + r"\}", body)
    _expect("paylines", len(rows), 20, path)
    return ["".join(r[0] for r in row) for row in rows]


def read_pays(path=PAYTABLE_H):
    """(line pays by group name -> six prizes for runs 0..5, scatter prizes for 0..5 pyramids)."""
    text = _read(path)
    body = _block(text, "kLinePays", path)
    rows = re.findall(r"\{([\d\s,]+)\}\s*,?\s*//\s*(\w+)", body)
    _expect("pay rows", len(rows), 11, path)
    pays = {}
    for nums, group in rows:
        vals = [int(v) for v in nums.split(",") if v.strip()]
        _expect("prizes in the %s row" % group, len(vals), 6, path)
        pays[group.upper()] = vals
    if list(pays) != PAY_GROUPS:
        raise TableError("%s: pay rows are %s, expected %s" % (path, list(pays), PAY_GROUPS))
    scatter = [int(v) for v in _block(text, "kScatterPays", path).split(",") if v.strip()]
    _expect("scatter prizes", len(scatter), 6, path)
    return pays, scatter


BUTTONS = read_buttons()
PAYLINES = read_paylines()
LINE_PAYS, SCATTER_PAYS = read_pays()
