#!/bin/sh
# "lapidora --solve N --nodes K --out FILE" writes the same game on every run, and the game itself
# loads it and replays it with F1 to the final score the command printed, also a game that passes
# a stone on before its end.
# solver_replay.sh LAPIDORA DATA_DIR WORK_DIR
set -u
lapidora=$1 data=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cp "$data"/* "$work"/ && cd "$work" || exit 1
failures=0 checks=0
fail() { echo "$1"; failures=$((failures + 1)); }
# A stone passed on is a 0 0 square (lines 13-144 hold the squares of stones 7-72); one with
# laid stones after it is replayed as a pass.
middlePass() { tr -d '\r' < "$1" | sed -n '13,144p' | paste - - | awk '$1 == 0 && $2 == 0 { pass = 1; next } pass { found = 1 } END { exit !found }'; }
# The first of these small searches whose game passes a stone on before its end.
passing=""
for n in 1 183 20000 4711 101 257; do
  for nodes in 20000 30000 40000 60000 80000; do
    "$lapidora" --solve $n --nodes $nodes --out pass.lpd > /dev/null && middlePass pass.lpd && passing="$n $nodes" && break 2
  done
done
checks=$((checks + 1))
[ -n "$passing" ] || fail "no small search passed a stone on before the end of its game"
for game in "183 30000" "1 30000" ${passing:+"$passing"}; do
  set -- $game
  n=$1 nodes=$2
  checks=$((checks + 2))
  "$lapidora" --solve $n --nodes $nodes --out best.lpd > printed.txt || { fail "--solve $n failed"; continue; }
  "$lapidora" --solve $n --nodes $nodes --out again.lpd > /dev/null && cmp -s best.lpd again.lpd ||
    fail "game $n: two runs of --nodes $nodes wrote different games"
  score=$(sed -n 's/^Final score: //p' printed.txt)
  cat > replay.script <<SCRIPT
wait 10
key SPACE
key x
wait-for 1 60 " ** Lapidora **"
key 3
type $n
key ENTER
wait-for 8 60 "Stones left: 65"
key F9 M
wait-for 1 60 " ** Lapidora **"
key 6
wait-for 23 5 "Game to Load:"
type best
key ENTER
wait-for 8 60 "Stones left: 65"
key F1
wait 600
key F10
wait-for 21 60 "Final Score: $score "
wait-for 23 1 "Score Save."
key ENTER
wait-for 24 50 "  Press SPACE to continue"
SCRIPT
  "$lapidora" --headless --no-mouse --script replay.script || fail "game $n: the replay did not reach the printed score $score"
done
checks=$((checks + 1))
"$lapidora" --solve 183 --out > /dev/null 2>&1
[ $? = 2 ] || fail "--out without a file was taken"
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
