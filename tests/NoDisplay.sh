#!/bin/sh
# Without a display the game must stop, and the missing display must be the first thing it
# says: not, say, that the sound device is missing too.
#   tests/NoDisplay.sh GAME
set -u
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_STATE_HOME="$state" "$1" \
  >/dev/null 2>"$state/err" || status=$?
first=$(head -n 1 "$state/err")
echo "status $status: $first"
[ "$status" -ne 0 ] || { echo "the game started without a display"; exit 1; }
case $first in
  "velquara: no display"*) ;;
  *) echo "the first word is not of the missing display"; cat "$state/err"; exit 1 ;;
esac
