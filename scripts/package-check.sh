#!/usr/bin/env bash
# Builds the Debian package from a build folder that is already built (scripts/test.sh makes
# build/) and has lintian look it over: any error or warning fails. Installs lintian when it
# is missing, pinned to Debian 12's, so a newer lintian's new tags cannot break CI unasked.
#   scripts/package-check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
lintian_version=2.116.3+deb12u1

[[ -f $build/CPackConfig.cmake ]] || {
  echo "package-check: $build is not a configured build: build it first (bash scripts/test.sh)" >&2
  exit 1
}
bash scripts/install-deps.sh "lintian=$lintian_version"

out=$build/package
rm -rf "$out"
mkdir -p "$out"
# cpack builds what is not built yet; from a built folder it only installs and packs.
(cd "$build" && cpack -G DEB -B "$PWD/package" >package/cpack.log) || {
  cat "$out/cpack.log" >&2
  exit 1
}
debs=("$out"/*.deb)
[[ -f ${debs[0]} ]] || { echo "package-check: cpack made no package" >&2; exit 1; }
# --fail-on warning: a warning fails as an error does; informational tags are shown, not failed.
lintian --fail-on error,warning --display-info --tag-display-limit 0 "${debs[@]}"
echo "package-check: ${debs[*]##*/} passes lintian"
