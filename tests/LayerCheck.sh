#!/bin/sh
# The layer check passes a tree that keeps its layers and fails each way one can be broken:
# an include that runs back up, a cycle between two host folders, and SDL below the hosts.
set -eu
check=$1
python=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
layered() {
  rm -rf "$tree"/*
  mkdir -p "$tree/rules" "$tree/display" "$tree/game" "$tree/tools" "$tree/app"
  echo '#include "rules/GameState.h"' >"$tree/display/View.h"
  : >"$tree/rules/GameState.h"
  echo '#include "display/View.h"' >"$tree/game/Form1.h"
  echo '#include "game/Form1.h"' >"$tree/app/Run.cpp"
}
expect() {  # expect STATUS WORDS: the check exits STATUS and says WORDS
  out=$("$python" "$check" "$tree") && status=0 || status=$?
  if [ "$status" -ne "$1" ] || ! printf '%s\n' "$out" | grep -q "$2"; then
    printf 'expected exit %s and "%s", got %s:\n%s\n' "$1" "$2" "$status" "$out" >&2
    exit 1
  fi
}
layered
expect 0 "0 faults"
layered
echo '#include "game/Form1.h"' >>"$tree/display/View.h"
expect 1 "display/ includes game/Form1.h, which is not below it"
layered
echo '#include "app/Run.h"' >"$tree/tools/Tool.cpp"
echo '#include "tools/Tool.h"' >"$tree/app/Run.h"
: >"$tree/tools/Tool.h"
expect 1 "folder cycle: app -> tools -> app"
layered
echo '#include <SDL.h>' >>"$tree/rules/GameState.h"
expect 1 "rules/ includes SDL.h"
