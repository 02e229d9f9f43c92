#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          clang-format python3 libpng-dev librsvg2-bin
          libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev fonts-comic-neue
          # the Debian package: cpack -G DEB works out its dependencies with these
          dpkg-dev file
          # the artwork names these fonts; rendering needs them installed
          fonts-adf-romande fonts-linuxlibertine)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
