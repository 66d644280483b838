#!/bin/sh
# "lapidora --solve N --nodes K --out FILE" writes the same game on every run, and the game itself
# loads it and replays it with F1 to the final score the command printed. The games pass stones on,
# in the middle of the game and at its end.
# solver_replay.sh LAPIDORA DATA_DIR WORK_DIR
set -u
lapidora=$1 data=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cp "$data"/* "$work"/ && cd "$work" || exit 1
failures=0 checks=0
fail() { echo "$1"; failures=$((failures + 1)); }
for game in "183 30000" "1 60000"; do
  set -- $game
  n=$1 nodes=$2
  checks=$((checks + 3))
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
SCRIPT
  passes=$(tr -d '\r' < best.lpd | sed -n '13,144p' | paste - - | grep -c '^ 0 	 0 $')
  [ "$passes" -gt 0 ] || fail "game $n: no pass to replay"
  "$lapidora" --headless --no-mouse --script replay.script || fail "game $n: the replay did not reach the printed score $score"
done
checks=$((checks + 1))
"$lapidora" --solve 183 --out > /dev/null 2>&1
[ $? = 2 ] || fail "--out without a file was taken"
echo "$((checks - failures)) passed, $failures failed"
[ "$failures" = 0 ]
