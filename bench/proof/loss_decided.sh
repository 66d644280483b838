#!/bin/sh
# Where each game's loss is decided: for every game file given, endgame_proof from the latest
# first free stone to the earliest, until a run finds a better game or runs out of time.
# loss_decided.sh ENDGAME_PROOF SECONDS "FIRST..." GAME.lpd...
# e.g. loss_decided.sh build/bench/proof/endgame_proof 60 "50 40 35 30" games/*-10s.lpd
set -u
proof=$1 seconds=$2 firsts=$3
shift 3
for game in "$@"; do
  line="$(basename "$game" .lpd):"
  for first in $firsts; do
    "$proof" --seconds "$seconds" "$game" "$first" > /tmp/loss_decided.$$ 2>&1
    case $? in
      0) line="$line $first:none" ;;
      10) line="$line $first:BETTER($(sed -n 's/^a better game: \([0-9]*\) Zavevos.*/\1 Z/p' /tmp/loss_decided.$$))"; break ;;
      3) line="$line $first:undecided"; break ;;
      *) line="$line $first:error"; break ;;
    esac
  done
  echo "$line"
done
rm -f /tmp/loss_decided.$$
