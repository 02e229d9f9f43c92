#!/usr/bin/env bash
# The web build's tests: the replay runner on WebAssembly under node against the desktop's, the
# page in Debian's chromium driven by playwright-core, served on loopback, and Lighthouse's
# scores of it. Installs what is missing (Debian and npm packages, versions pinned) and builds
# with scripts/web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# Debian 12's chromium comes through its security updates, which replace the old version in
# the archive; the pin moves with them. A machine that can no longer have it installs the one
# Debian now offers, and says so.
chromium_version=156.0.8078.149-1~deb12u1

bash scripts/web.sh --build-only
cmake --build build-web/host -j "$(nproc)" --target velquara-replay velquara-resources velquara-par
cmake --build build-web/wasm -j "$(nproc)" --target velquara-replay

pinned=("chromium=$chromium_version" "chromium-common=$chromium_version")
if ! bash scripts/install-deps.sh "${pinned[@]}"; then
  echo "web-test: chromium $chromium_version is no longer offered; installing Debian's own" >&2
  bash scripts/install-deps.sh chromium
fi

# playwright-core drives the installed chromium and downloads no browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
(cd tests/web && npm ci --no-audit --no-fund --silent)
node --test tests/web/
# Lighthouse (npm, pinned with the tests' packages) on its mobile settings, on loopback only;
# three runs, as its performance varies with the machine's load.
node tests/web/lighthouse.mjs --runs 3
