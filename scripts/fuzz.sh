#!/usr/bin/env bash
# Fuzzes with libFuzzer (clang 14, with AddressSanitizer and UndefinedBehaviorSanitizer) for
# a bounded time each: the replay script's reader and parser, starting from the project's own
# scripts, and each decoder of what the game keeps (the state, a game's record, the settings,
# the web page's text), starting from what the game writes (tests/fuzz/seeds/). Builds in
# build-fuzz/; a failing input is left there as <target>-crash-*.
#   scripts/fuzz.sh [SECONDS]   (default 130: about a quarter for the script reader, the rest
#                                shared by the decoders)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-130}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds < 5)); then
  echo "usage: scripts/fuzz.sh [SECONDS]   (5 or more)" >&2
  exit 2
fi
script_seconds=$((seconds * 30 / 130))
decoder_seconds=$(((seconds - script_seconds) / 4))

# libclang-rt-14-dev holds clang 14's libFuzzer runtime.
bash scripts/install-deps.sh clang-14 libclang-rt-14-dev

build=build-fuzz
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

# fuzz TARGET SECONDS MAX_LEN SEEDS [OPTIONS...]: new inputs go to the first folder, which is
# the build's own; the seeds stay as they are.
fuzz() {
  local target=$1 time=$2 max_len=$3 seeds=$4
  shift 4
  mkdir -p "$build/corpus/$target"
  "$build/$target" -max_total_time="$time" -max_len="$max_len" -timeout=10 \
    -artifact_prefix="$build/$target-" -print_final_stats=1 "$@" "$build/corpus/$target" "$seeds"
  echo "fuzz: $target: ${time} s without a fault"
}

mkdir -p "$build/seeds"
cp tests/replays/*.script "$build/seeds/"
fuzz replay-script-fuzz "$script_seconds" 16384 "$build/seeds" -dict=tests/fuzz/script.dict
fuzz state-fuzz "$decoder_seconds" 4096 tests/fuzz/seeds/state
fuzz game-log-fuzz "$decoder_seconds" 4096 tests/fuzz/seeds/game-log
fuzz settings-fuzz "$decoder_seconds" 256 tests/fuzz/seeds/settings
fuzz key-value-fuzz "$decoder_seconds" 16384 tests/fuzz/seeds/key-value
