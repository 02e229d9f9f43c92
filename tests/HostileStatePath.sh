#!/bin/sh
# A state folder whose name would retitle the terminal or colour it, and whose store cannot
# be kept, is named on standard error escaped and whole: not keeping, written by a newer
# version, held by another copy. The store is opened before the display is looked for, so
# no display is needed.
#   tests/HostileStatePath.sh GAME PYTHON
set -u
game=$1
python=$2
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
hostile=$(printf '\033]0;owned\007\033[31m\177\200\303\251\377\\')
long=$(printf '%0200d' 0)
state="$top/$hostile/$long"
mkdir -p "$state/held/velquara" "$state/newer/velquara"
: >"$state/plain"
"$python" -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA user_version = 99")
db.commit()' "$state/newer/velquara/velquara.db" || exit 1

failed=0
# check NAME EXPECTED-STATUS XDG_STATE_HOME [WRAPPER...]
check() {
  name=$1 expected=$2 home=$3
  shift 3
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_STATE_HOME="$home" "$@" "$game" \
    >/dev/null 2>"$top/err" || status=$?
  if [ "$status" -ne "$expected" ]; then
    echo "$name: status $status, not $expected"
    failed=1
  fi
  if LC_ALL=C grep -q '[^[:print:]]' "$top/err"; then
    echo "$name: standard error holds bytes a terminal acts on:"
    od -c "$top/err" | head -n 20
    failed=1
  fi
  if ! grep -qF '\x1b]0;owned\x07\x1b[31m\x7f\x80\xc3\xa9\xff\\/'"$long/" "$top/err"; then
    echo "$name: the folder is not named whole and escaped:"
    LC_ALL=C tr -c '\n[:print:]' '?' <"$top/err"
    failed=1
  fi
}
check "not keeping" 1 "$state/plain"
check "newer version" 1 "$state/newer"
check "another copy" 1 "$state/held" flock --nonblock "$state/held/velquara/velquara.db.lock"
[ "$failed" -eq 0 ] && echo "every message escaped"
exit "$failed"
