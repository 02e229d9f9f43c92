#!/usr/bin/env bash
# End to end, as a player: the real game under a virtual 800 x 600 display, clicked with
# xdotool at the buttons' places (as the game's own control table has them, from
# velquara-resources tables --json), looked at through screenshots.
#   scripts/e2e.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$build/velquara

bash scripts/install-deps.sh xvfb xdotool imagemagick python3
[[ -x $game ]] || { echo "e2e: no $game: build it first (bash scripts/test.sh)" >&2; exit 1; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
game_pid=""
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

fail() {
  echo "e2e: FAILED: $*" >&2
  exit 1
}
shot() { import -window root "$work/$1.png"; }
# The number of pixels that differ between two screenshots inside x,y,w,h.
differ() {
  local crop=$3x$4+$1+$2
  convert "$work/$5.png" -crop "$crop" +repage "$work/a.png"
  convert "$work/$6.png" -crop "$crop" +repage "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
}
# The middle of every button, by name.
declare -A centre
buttons=$("$build/velquara-resources" tables --json | python3 -c '
import json, sys
for c in json.load(sys.stdin)["controls"]:
    print(c["name"], c["x"] + c["w"] // 2, c["y"] + c["h"] // 2)
') || fail "cannot read the control table from $build/velquara-resources"
while read -r name x y; do centre[$name]="$x $y"; done <<<"$buttons"
# Clicks the middle of a button of the control table.
click() {
  [[ -n ${centre[$1]:-} ]] || fail "no button $1"
  read -r x y <<<"${centre[$1]}"
  xdotool mousemove "$x" "$y" click 1
  sleep "${2:-0.3}"
}

"$game" 2>"$work/game.err" &
game_pid=$!
xdotool search --sync --onlyvisible --name "DD Animation" >/dev/null
sleep 5.6 # the start-up picture covers the first five seconds

shot idle
click Command1 0.5
shot credited
changed=$(differ 48 35 200 50 idle credited)
echo "e2e: credit meter: $changed pixels changed"
[[ $changed -gt 50 ]] || fail "the credit meter did not change"

click cmdSpin 0.6
shot spinning
moved=$(differ 71 113 656 360 credited spinning)
echo "e2e: reels: $moved pixels changed"
[[ $moved -gt 10000 ]] || fail "the reels did not move"
sleep 2.5

click cmdMenu
click cmdPayTable 0.5
shot paytable
"$build/velquara-resources" extract PAYTABLE "$work/PAYTABLE.bmp"
rmse=$(compare -metric RMSE "$work/PAYTABLE.bmp" "$work/paytable.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/')
echo "e2e: pay table on screen, RMSE $rmse"
awk -v e="$rmse" 'BEGIN { exit !(e < 0.02) }' || fail "the pay table is not on screen (RMSE $rmse)"
click cmdPTClose
click cmdCloseMenu

click cmdExit 0
for _ in $(seq 30); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the close mark did not end the game"
status=0
wait "$game_pid" || status=$?
game_pid=""
[[ $status -eq 0 ]] || fail "the game ended with status $status"

# Without a display the game says so in one line and fails.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY "$game" 2>"$work/nodisplay.err" || status=$?
[[ $status -ne 0 ]] || fail "the game started without a display"
grep -q '^velquara: no display' "$work/nodisplay.err" || fail "no word of the missing display"
echo "e2e: without a display: status $status, \"$(grep '^velquara: no display' "$work/nodisplay.err")\""

echo "e2e: 1 passed, 0 failed"
