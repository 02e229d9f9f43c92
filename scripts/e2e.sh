#!/usr/bin/env bash
# End to end, as a player: the real game under virtual displays, clicked with xdotool at the
# buttons' places (as the game's own control table has them, from velquara-resources tables
# --json, carried through the letterbox the game draws in), looked at through screenshots
# cut to the game's picture and scaled back to 800 x 600.
#   - 800 x 600 without a window manager, as a cabinet runs: credit, a spin, the pay table,
#     the close mark;
#   - 1024 x 768 without a window manager, and 800 x 600 under openbox: full screen, then a
#     window (F11), then full screen again, the whole game on screen each time, set against
#     the frame velquara-replay composes for the same state, and CREDIT answering a click.
#   scripts/e2e.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
game=$build/velquara
# For a build under AddressSanitizer: a third-party leak at exit must not fail the game's exit.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

# openbox is the window manager some runs play under; xwininfo and xprop (x11-utils) say where
# the window stands and what frame it has.
bash scripts/install-deps.sh xvfb xdotool imagemagick python3 x11-utils openbox
[[ -x $game ]] || { echo "e2e: no $game: build it first (bash scripts/test.sh)" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
wm=""
game_pid=""
# Ends a process of ours, if it is still there.
end() {
  [[ -n $1 ]] || return 0
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
stop_game() {
  end "$game_pid"
  game_pid=""
}
stop_display() {
  stop_game
  end "$wm"
  end "$xvfb"
  wm=""
  xvfb=""
}
cleanup() {
  stop_display
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e: FAILED: $*" >&2
  exit 1
}

# A window manager says so on the root window.
wm_running() { [[ $(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null) == *"window id"* ]]; }
# A virtual screen W x H, with openbox on it when the third word is "openbox".
start_display() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
  [[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=:$(cat "$work/display")
  export DISPLAY
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
  xdotool getdisplaygeometry >/dev/null 2>&1 ||
    fail "Xvfb on $DISPLAY does not answer: $(cat "$work/xvfb.log")"
  if [[ ${3:-} == openbox ]]; then
    # Once in a while openbox cannot reach a screen that has only just come up, and gives up
    # at once; a second try finds it.
    for _ in 1 2 3; do
      openbox --sm-disable >"$work/openbox.log" 2>&1 &
      wm=$!
      for _ in $(seq 50); do
        wm_running && break
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
      done
      wm_running && break
      end "$wm"
      wm=""
      sleep 0.5
    done
    wm_running || fail "openbox did not start: $(cat "$work/openbox.log")"
  fi
}

start_game() {
  # A store of its own each time: every run here starts as a new player's first.
  XDG_STATE_HOME=$(mktemp -d -p "$work") "$game" 2>"$work/game.err" &
  game_pid=$!
  xdotool search --sync --onlyvisible --name "DD Animation" >/dev/null
  sleep 5.6 # the start-up picture covers the first five seconds
}

# Ends the game with its close mark; it must go at once and say it went well.
exit_game() {
  click cmdExit 0
  for _ in $(seq 30); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "the close mark did not end the game"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [[ $status -eq 0 ]] || fail "the game ended with status $status"
}

# Where the game's 800 x 600 picture stands on the screen (pic_x pic_y pic_w pic_h): inside
# its window, fitted as the game fits it. The window and the frame a window manager put round
# it must lie on the screen.
locate() {
  local x y w h sw sh left=0 right=0 top=0 bottom=0 extents
  read -r x y w h < <(xwininfo -name "DD Animation" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }')
  read -r sw sh < <(xdotool getdisplaygeometry)
  extents=$(xprop -name "DD Animation" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p')
  [[ -n $extents ]] && IFS=', ' read -r left right top bottom <<<"$extents"
  if ((x - left < 0 || y - top < 0 || x + w + right > sw || y + h + bottom > sh)); then
    fail "the window ${w}x$h+$x+$y (frame $left,$right,$top,$bottom) is not all on the ${sw}x$sh screen"
  fi
  where="${w}x$h+$x+$y"
  covers=$((x == 0 && y == 0 && w == sw && h == sh))
  pic_w=$w pic_h=$((w * 600 / 800))
  if ((pic_h > h)); then pic_h=$h pic_w=$((h * 800 / 600)); fi
  pic_x=$((x + (w - pic_w) / 2)) pic_y=$((y + (h - pic_h) / 2))
}
# The screen as the game's picture, $work/NAME.png at 800 x 600.
shot() {
  import -window root "$work/$1-screen.png"
  locate
  convert "$work/$1-screen.png" -crop "${pic_w}x$pic_h+$pic_x+$pic_y" +repage \
    -resize '800x600!' "$work/$1.png"
}
# The number of pixels that differ between two pictures inside x,y,w,h.
differ() {
  local crop=$3x$4+$1+$2
  convert "$work/$5.png" -crop "$crop" +repage "$work/a.png"
  convert "$work/$6.png" -crop "$crop" +repage "$work/b.png"
  compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true
}
# Passes when picture NAME is the frame REF: the whole game on screen, in its place. Both are
# looked at a quarter size, where scaling twice leaves the picture alone but a picture cut
# short or shifted does not; the reels are left out, since their place at start-up is not the
# screen's business.
same_frame() {
  local rmse
  for f in "$1" "$2"; do
    convert "$work/$f.png" -fill black -draw "rectangle 71,113 726,472" -resize '200x150!' \
      "$work/$f-small.png"
  done
  rmse=$( (compare -metric RMSE "$work/$1-small.png" "$work/$2-small.png" null: 2>&1 || true) |
    sed -E 's/.*\((.*)\).*/\1/')
  echo "e2e: $label: $1 ($where) against the game's frame: RMSE $rmse"
  awk -v e="$rmse" 'BEGIN { exit !(e < 0.05) }' || fail "$label: $1 is not the whole game (RMSE $rmse)"
}

# The middle of every button, by name.
declare -A centre
buttons=$("$build/velquara-resources" tables --json | python3 -c '
import json, sys
for c in json.load(sys.stdin)["controls"]:
    print(c["name"], c["x"] + c["w"] // 2, c["y"] + c["h"] // 2)
') || fail "cannot read the control table from $build/velquara-resources"
while read -r name x y; do centre[$name]="$x $y"; done <<<"$buttons"
# Clicks the middle of a button of the control table where the game shows it.
click() {
  [[ -n ${centre[$1]:-} ]] || fail "no button $1"
  local x y
  read -r x y <<<"${centre[$1]}"
  locate
  xdotool mousemove $((pic_x + x * pic_w / 800)) $((pic_y + y * pic_h / 600)) click 1
  sleep "${2:-0.3}"
}
# The areas the checks below watch, as x y w h in the game's picture, and how many of their
# pixels must change for the check to pass.
credit_meter=(48 35 200 50 50)
reels=(71 113 656 360 10000)
keys_list=(40 100 720 400 100000)
autoplay_panel=(200 140 400 300 50000)
# Shoots AFTER and checks that enough of AREA changed since the shot BEFORE:
# changed WHAT BEFORE AFTER AREA..., WHAT saying what should have happened.
changed() {
  local what=$1 before=$2 after=$3 n
  shift 3
  shot "$after"
  n=$(differ "$1" "$2" "$3" "$4" "$before" "$after")
  echo "e2e: $label: $what: $n pixels changed"
  [[ $n -gt $5 ]] || fail "$label: $what: only $n pixels changed"
}
# Clicks CREDIT, and the credit meter must change.
credit() {
  click Command1 0.5
  changed "CREDIT puts in credit" "$1" "$2" "${credit_meter[@]}"
}
# Presses KEY, after which the game must be full screen or in a window, as the second word says.
toggle() {
  xdotool key "$1"
  sleep 1 # a window manager answers in its own time
  locate
  if [[ $2 == full ]]; then
    ((covers)) || fail "$label: $1 left the game in a window ($where), not full screen"
  else
    ((!covers)) || fail "$label: $1 left the game full screen, not in a window"
  fi
}

# The frames the screen must show: at start-up with 0, 5000 and 10000 credits.
mkdir "$work/frames"
printf 'frames 400\ndump\nclick Command1\nframes 2\ndump\nclick Command1\nframes 2\ndump\n' |
  "$build/velquara-replay" --png "$work/frames" - >/dev/null
cp "$work/frames/frame-000400.png" "$work/credit0.png"
cp "$work/frames/frame-000402.png" "$work/credit5000.png"
cp "$work/frames/frame-000404.png" "$work/credit10000.png"

label="800x600"
start_display 800 600
start_game
shot idle
same_frame idle credit0
credit idle credited
same_frame credited credit5000

click cmdSpin 0.6
changed "20 LINES spins the reels" credited spinning "${reels[@]}"
sleep 2.5

click cmdMenu
click cmdPayTable 0.5
shot paytable
"$build/velquara-resources" extract PAYTABLE "$work/PAYTABLE.bmp"
rmse=$( (compare -metric RMSE "$work/PAYTABLE.bmp" "$work/paytable.png" null: 2>&1 || true) |
  sed -E 's/.*\((.*)\).*/\1/')
echo "e2e: $label: pay table on screen, RMSE $rmse"
awk -v e="$rmse" 'BEGIN { exit !(e < 0.02) }' || fail "the pay table is not on screen (RMSE $rmse)"
click cmdPTClose
click cmdCloseMenu

# The same game from the keyboard: C puts in credit, Space plays, F1 shows the keys and
# Escape takes them away again; then autoplay.
sleep 1
shot before-keys
xdotool key c
sleep 0.5
changed "C puts in credit" before-keys keyed-credit "${credit_meter[@]}"
xdotool key space
sleep 0.6
changed "Space plays" keyed-credit keyed-spin "${reels[@]}"
sleep 3
shot before-help
xdotool key F1
sleep 0.5
changed "F1 shows the keys" before-help help "${keys_list[@]}"
xdotool key Escape
sleep 0.5
changed "Escape takes the keys away" help after-help "${keys_list[@]}"

# Autoplay from its key in the corner: the panel opens over the reels, and START plays on
# by itself until A stops it.
click cmdAutoplay 0.5
changed "AUTOPLAY opens its panel" after-help autoplay-panel "${autoplay_panel[@]}"
click cmdAutoStart 0.6
changed "START plays by itself" autoplay-panel autoplaying "${reels[@]}"
xdotool key a
sleep 3
exit_game
stop_display

# Full screen, a window and full screen again, with CREDIT clicked in each.
for setting in "1024 768" "800 600 openbox"; do
  read -r w h manager <<<"$setting"
  label="${w}x$h${manager:+ $manager}"
  start_display "$w" "$h" "$manager"
  start_game
  locate
  ((covers)) || fail "$label: the game did not open full screen ($where)"
  shot full
  same_frame full credit0
  credit full full-credited
  same_frame full-credited credit5000
  toggle F11 window
  shot window
  same_frame window credit5000
  credit window window-credited
  same_frame window-credited credit10000
  toggle alt+Return full
  shot full-again
  same_frame full-again credit10000
  exit_game
  stop_display
done

# Without a display the game says so in one line and fails.
status=0
XDG_STATE_HOME=$(mktemp -d -p "$work") env -u DISPLAY -u WAYLAND_DISPLAY "$game" 2>"$work/nodisplay.err" || status=$?
[[ $status -ne 0 ]] || fail "the game started without a display"
head -n 1 "$work/nodisplay.err" | grep -q '^velquara: no display' ||
  fail "the missing display is not the first word: $(head -n 1 "$work/nodisplay.err")"
echo "e2e: without a display: status $status, \"$(grep '^velquara: no display' "$work/nodisplay.err")\""

echo "e2e: 1 passed, 0 failed"
