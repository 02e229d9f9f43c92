#!/usr/bin/env bash
# Records what the game does on the recorded sessions and on generated ones, to compare byte
# for byte before and after a change that must alter nothing:
#
#   bash scripts/replay-equivalence.sh /tmp/before [BUILD]   # before the change
#   bash scripts/replay-equivalence.sh /tmp/after [BUILD]    # after it
#   diff -r /tmp/before /tmp/after
#
# BUILD is the build folder (default build). Each session's state lines and cues, the hash of
# every frame it dumps, the store it kept, what velquara-recall reads from that store and what
# a second run coming back to it does, the pay sheet, and the simulator's results at a fixed
# seed are written under OUT.
set -euo pipefail
out=${1:?usage: replay-equivalence.sh OUT [BUILD]}
build=${2:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
rm -rf "$out"
mkdir -p "$out/scripts" "$out/runs"
python3 "$here/scripts/gen-replays.py" "$out/scripts"
cp "$here"/tests/replays/*.script "$out/scripts/"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
comeback=$'frames 2\ndump\nclick cmdMenu\nframes 1\nclick cmdRecall\nframes 1\ndump\nclick cmdRecallOlder\nframes 1\ndump\nclick cmdRecallClose\nstops 1 1 1 1 1\nclick cmdSpin\nsettle 3000000\ndump\nmeters\n'
n=0
for script in "$out"/scripts/*.script; do
  name=$(basename "$script" .script)
  run="$out/runs/$name"
  mkdir -p "$run" "$tmp/png"
  rm -f "$tmp"/png/* "$tmp"/store.db*
  rc=0
  "$build/velquara-replay" --seed "$n" --cues --png "$tmp/png" --store "$tmp/store.db" "$script" \
    >"$run/out" 2>"$run/err" || rc=$?
  echo "$rc" >"$run/rc"
  (cd "$tmp/png" && sha256sum -- * 2>/dev/null || true) >"$run/frames"
  rc=0
  "$build/velquara-recall" --store "$tmp/store.db" --json >"$run/recall" 2>&1 || rc=$?
  echo "$rc" >>"$run/recall"
  rc=0
  printf '%s' "$comeback" | "$build/velquara-replay" --seed "$n" --cues --store "$tmp/store.db" - \
    >"$run/comeback" 2>&1 || rc=$?
  echo "$rc" >>"$run/comeback"
  # The same script without a store, as the recorded sessions are checked.
  "$build/velquara-replay" --seed "$n" --cues "$script" >"$run/nostore" 2>&1 || true
  n=$((n + 1))
done
"$build/velquara-par" --json >"$out/par.json"
# The simulator at a fixed seed, on one thread and on two.
for threads in 1 2; do
  "$build/velquara-par" --json --simulate 300000 --seed 7 --threads "$threads" \
    >"$out/simulate-$threads.json"
done
echo "recorded $n sessions in $out"
