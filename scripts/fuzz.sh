#!/usr/bin/env bash
# Fuzzes the replay script's reader and parser with libFuzzer (clang 14, with
# AddressSanitizer and UndefinedBehaviorSanitizer) for a bounded time, starting from the
# project's own scripts. Builds in build-fuzz/; a failing input is left there as crash-*.
#   scripts/fuzz.sh [SECONDS]   (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

# libclang-rt-14-dev holds clang 14's libFuzzer runtime.
bash scripts/install-deps.sh clang-14 libclang-rt-14-dev

build=build-fuzz
cmake -S tests/fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

# New inputs go to the first folder, which is the build's own; the seeds stay as they are.
mkdir -p "$build/corpus" "$build/seeds"
cp tests/replays/*.script "$build/seeds/"
"$build/replay-script-fuzz" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
  -dict=tests/fuzz/script.dict -artifact_prefix="$build/" -print_final_stats=1 \
  "$build/corpus" "$build/seeds"
echo "fuzz: replay script parser: ${seconds} s without a fault"
