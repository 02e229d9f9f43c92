#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), builds the game and starts it.
#   scripts/play.sh               build in build-play/ (release, no tests) and play
#   scripts/play.sh --build-only  build, do not start
# A folder of its own: the tests' build/ keeps its build type and its tests.
set -euo pipefail
cd "$(dirname "$0")/.."

start=1
case "${1:-}" in
  "") ;;
  --build-only) start=0 ;;
  -h | --help)
    sed -n '2,5s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "usage: scripts/play.sh [--build-only]" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUARA_TESTS=OFF
cmake --build build-play -j "$(nproc)" --target velquara
((start)) || exit 0
exec build-play/velquara
