#!/usr/bin/env bash
# Installs what is missing (Debian 12, as root), builds the game as a web page in
# build-web/site/ (static files only: any web host can serve them) and serves it on
# http://127.0.0.1:8080/ with the headers a host should send (scripts/web-serve.py).
#   scripts/web.sh               build and serve
#   scripts/web.sh --build-only  build, do not serve
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian 12's emscripten; its compiler is clang 14, and its own libraries are prebuilt.
emscripten_version=3.1.6~dfsg-5
# The site's files are put beside themselves compressed at build time, as brotli and gzip.
brotli_version=1.0.9-2+deb12u1
# The icons are cut to a palette at build time.
pngquant_version=2.17.0-1
port=8080

serve=1
case "${1:-}" in
  "") ;;
  --build-only) serve=0 ;;
  -h | --help)
    sed -n '2,6s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "usage: scripts/web.sh [--build-only]" >&2
    exit 2
    ;;
esac

bash scripts/install-deps.sh "emscripten=$emscripten_version" "brotli=$brotli_version" \
  "pngquant=$pngquant_version"

# The desktop build's own tools render the pictures, make the sounds and the glyph atlas that
# the page carries.
cmake -S . -B build-web/host -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUARA_TESTS=OFF
cmake --build build-web/host -j "$(nproc)" --target velquara_assets velquara_glyph_atlas

emcmake cmake -S . -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELQUARA_TESTS=OFF \
  -DVELQUARA_WERROR=ON -DVELQUARA_HOST_BUILD="$PWD/build-web/host" \
  -DVELQUARA_SITE="$PWD/build-web/site" >/dev/null
cmake --build build-web/wasm -j "$(nproc)" --target velquara_site
echo "web: the page is in build-web/site/"

((serve)) || exit 0
echo "web: Ctrl+C stops the server"
exec python3 scripts/web-serve.py --port "$port" --bind 127.0.0.1 build-web/site
