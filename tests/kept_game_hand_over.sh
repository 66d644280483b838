#!/bin/sh
# One kept game handed between two programs in one play folder. The first waits at its menu,
# stopped, offering "C=Continue game"; meanwhile a second continues the game and takes a stone
# back, lays one, ends the game or drops it for a new one, and closes. The first, let go on,
# presses C: it goes on with nothing old. It says what became of the game, offers what the
# folder keeps now, and the file is the second one's.
# kept_game_hand_over.sh LAPIDORA DATA_DIR WORK_DIR
set -u
lapidora=$(realpath "$1") data=$(realpath "$2") work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
failures=0 runs=0
# A case fails once, however many of its checks fail.
fail() { echo "$1"; [ "$failed" = "$name" ] || failures=$((failures + 1)); failed=$name; }
failed=""
# Until the program has stopped itself at its script's "stop"; false after 30 s.
stopped() {
  tries=0
  until [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = T ]; do
    tries=$((tries + 1))
    [ $tries -lt 300 ] || return 1
    sleep 0.1
  done
}
start='wait 10
key SPACE
key x
wait-for 1 60 " ** Lapidora **"'
lay7='key LEFT DOWN RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT ENTER
wait-for 8 60 "Stones left: 64"'
lay8='key LEFT DOWN DOWN RIGHT RIGHT RIGHT RIGHT RIGHT ENTER
wait-for 8 60 "Stones left: 63"'
# hand_over NAME SECOND'S-KEYS NOTE ROW-16: the second program's keys, then what the first says on
# row 25 and shows on row 16 after its C.
hand_over() {
  name=$1 keys=$2 note=$3 row16=$4
  dir="$work/$(echo "$name" | tr ' ' '_')"
  mkdir -p "$dir" && cp "$data"/* "$dir"/ && cd "$dir" || exit 1
  runs=$((runs + 1))
  # The game to hand over: 183 with two stones laid, kept as the program closed.
  printf '%s\nkey 3\ntype 183\nkey ENTER\nwait-for 8 60 "Stones left: 65"\n%s\n%s\n' "$start" "$lay7" "$lay8" > play.script
  "$lapidora" --headless --no-mouse --script play.script > play.log 2>&1 || { fail "$name: the game to hand over: $(cat play.log)"; return; }
  printf '%s\nwait-for 16 60 "C=Continue game"\nstop\nkey C\nwait-for 25 1 "%s"\nexpect 16 60 "%s"\n' \
    "$start" "$note" "$row16" > first.script
  "$lapidora" --headless --no-mouse --script first.script > first.log 2>&1 &
  first=$!
  stopped $first || { fail "$name: the first program did not reach its stop: $(cat first.log)"; kill -9 $first; return; }
  printf '%s\n%s\n' "$start" "$keys" > second.script
  timeout 60 "$lapidora" --headless --no-mouse --script second.script > second.log 2>&1 ||
    fail "$name: the second program: $(cat second.log)"
  if [ -e lapidora.kept ]; then cp lapidora.kept second.kept; else rm -f second.kept; fi
  kill -CONT $first
  wait $first || fail "$name: the first program: $(cat first.log)"
  if [ -e second.kept ]; then
    cmp -s lapidora.kept second.kept || fail "$name: the first program wrote over the game the second one kept"
  else
    [ ! -e lapidora.kept ] || fail "$name: the first program brought back a game the second one ended"
  fi
}
continue_it='key C
wait-for 8 60 "Stones left: 63"'
hand_over "takes back" "$continue_it
key -
wait-for 8 60 \"Stones left: 64\"" "Game 183 was played elsewhere: now 1 stone laid" "C=Continue game"
hand_over "lays" "$continue_it
key LEFT RIGHT RIGHT RIGHT ENTER
wait-for 8 60 \"Stones left: 62\"" "Game 183 was played elsewhere: now 3 stones laid" "C=Continue game"
hand_over "ends" "$continue_it
key F10
wait-for 23 1 \"Score Save.\"
key ENTER
wait-for 24 50 \"  Press SPACE to continue\"
key SPACE
wait-for 1 60 \" ** Lapidora **\"" "The kept game was finished or dropped elsewhere" "                 "
hand_over "drops" "key 3
wait-for 25 1 \"Game 183 is kept, 2 stones laid. Drop it\"
key Y
wait-for 15 60 \"Game Number:\"
type 4242
key ENTER
wait-for 8 60 \"Stones left: 65\"
key E
wait 1" "Game 4242 was played elsewhere: now 0 stones laid" "C=Continue game"
echo "$((runs - failures)) passed, $failures failed"
[ "$failures" = 0 ]
