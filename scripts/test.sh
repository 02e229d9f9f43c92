#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), then configures, builds and runs every test,
# with warnings as errors.
#   scripts/test.sh             the normal build, a release build as it is packaged, in build/
#   scripts/test.sh --sanitize  AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
#   scripts/test.sh --clang     built with clang 14, in build-clang/
set -euo pipefail
cd "$(dirname "$0")/.."

build=build
# Named every time, so a folder configured otherwise by hand comes back to what is tested here.
# Release as a packager builds it: its optimiser's warnings are errors here too. The asserts
# it leaves out are kept in the sanitized build.
flags=(-DVELQUARA_WERROR=ON -DCMAKE_BUILD_TYPE=Release)
extra=()
case "${1:-}" in
  "") ;;
  --sanitize)
    build=build-asan
    flags=(-DVELQUARA_WERROR=ON -DVELQUARA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
    # Third-party leaks at exit that are not ours to mend, and only those.
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
    ;;
  --clang)
    # Pinned to 14 by name, Debian 12's clang, so a newer default's new warnings cannot
    # break CI unasked.
    build=build-clang
    extra=(clang-14)
    flags+=(-DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_ASM_COMPILER=clang-14)
    ;;
  *)
    echo "usage: scripts/test.sh [--sanitize | --clang]" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh "${extra[@]}"

cmake -S . -B "$build" -G Ninja "${flags[@]}"
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
