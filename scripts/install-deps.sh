#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing, and any a
# script names for itself (Xvfb, xdotool, clang, clang's libFuzzer runtime, emscripten), by
# name or as NAME=VERSION.
#   scripts/install-deps.sh [PACKAGE...]
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          clang-format python3 libpng-dev librsvg2-bin
          libsdl2-dev libx11-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-comic-neue
          # the store that keeps the game between runs
          libsqlite3-dev
          # the Debian package: cpack -G DEB works out its dependencies with these
          dpkg-dev file
          # the artwork names these fonts; rendering needs them installed
          fonts-adf-romande fonts-linuxlibertine
          "$@")

# NAME=VERSION asks for that version: another one installed counts as missing.
missing=()
for p in "${packages[@]}"; do
  name=${p%%=*}
  want=""
  [[ $p == *=* ]] && want=${p#*=}
  have=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null || true)
  [[ $have == "install ok installed "* && (-z $want || ${have##* } == "$want") ]] || missing+=("$p")
done
((${#missing[@]})) || exit 0

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
# A new machine's daily update often holds the package manager for a minute or two. dpkg's
# lock is waited for by apt-get itself; the package lists' and the downloads' locks are not,
# so a run that meets one of those tries again, for five minutes at most.
apt_get() {
  local err waited=0 status
  err=$(mktemp)
  while true; do
    status=0
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=300 "$@" 2>"$err" ||
      status=$?
    if ((status == 0)) || ! grep -q "Could not get lock" "$err" || ((waited >= 300)); then
      cat "$err" >&2
      rm -f "$err"
      return "$status"
    fi
    ((waited)) || echo "install-deps: another package manager is at work; waiting for it" >&2
    sleep 5
    waited=$((waited + 5))
  done
}

echo "installing: ${missing[*]}"
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
