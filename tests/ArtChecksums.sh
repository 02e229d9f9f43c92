#!/bin/sh
# The pictures as built must be the pictures recorded: a different typeface, a different
# rsvg-convert or a changed SVG shows here, not first on a player's screen. A change meant to
# alter them records them again with
#   (cd build/art && sha256sum *.bmp) > tests/art.sha256
#   tests/ArtChecksums.sh ART_DIR LIST     (LIST an absolute path)
set -u
cd "$1" || exit 1
status=0
sha256sum --check --quiet --strict "$2" || status=1
# A picture built but never recorded is unchecked, and one recorded but no longer built is gone.
listed=$(awk '{print $2}' "$2" | sort)
built=$(ls -- *.bmp | sort)
if [ "$listed" != "$built" ]; then
  echo "the pictures built are not the pictures recorded:"
  printf '%s\n' "$listed" >"${TMPDIR:-/tmp}/art-listed.$$"
  printf '%s\n' "$built" | diff "${TMPDIR:-/tmp}/art-listed.$$" - | grep '^[<>]'
  rm -f "${TMPDIR:-/tmp}/art-listed.$$"
  status=1
fi
[ "$status" -eq 0 ] || echo "if the change is meant, record them again: (cd build/art && sha256sum *.bmp) > tests/art.sha256"
exit "$status"
