#!/usr/bin/env bash
# Whole-process figures of the real game under a virtual 800 x 600 display:
#   time from start to the first frame on screen (median of 15 runs),
#   processor use on the idle reel screen over 20 seconds,
#   peak resident memory over a short session.
#   scripts/measure.sh
# Installs what is missing and measures a release build of its own, in build-release/.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-release
bash scripts/install-deps.sh xvfb xdotool
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUARA_TESTS=OFF
cmake --build "$build" -j "$(nproc)" --target velquara velquara-first-frame

# A new player's store, so that the figures are a first start's and nothing of a player's own
# game is touched.
XDG_STATE_HOME=$(mktemp -d)
export XDG_STATE_HOME

display=:$((200 + RANDOM % 100))
Xvfb "$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$XDG_STATE_HOME"' EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

times=()
for _ in $(seq 15); do
  start=$(date +%s%N)
  "$build/velquara-first-frame" 2>/dev/null
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to first frame: ${sorted[7]} ms (median of 15; fastest ${sorted[0]}, slowest ${sorted[14]})"

"$build/velquara" 2>/dev/null &
pid=$!
sleep 6 # past the start-up picture
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks); s0=$(date +%s%N)
sleep 20
t1=$(ticks); s1=$(date +%s%N)
awk -v t=$((t1 - t0)) -v hz="$hz" -v ns=$((s1 - s0)) \
  'BEGIN { printf "idle reel screen: %.1f%% of one core\n", 100 * t / hz / (ns / 1e9) }'

# A little play for the memory figure: credit, a few games, the menu and the pay table.
for xy in "737 568" "633 568" "633 568" "633 568" "32 547" "84 39" "30 397" "83 422"; do
  xdotool mousemove $xy click 1
  sleep 2.5
done
echo "peak resident memory: $(awk '/VmHWM/ {printf "%.1f MB", $2 / 1024}' /proc/$pid/status)"
kill $pid
