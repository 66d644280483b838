#!/bin/sh
# "lapidora --solve N --out FILE" writes a game that the game itself loads and replays with F1 to
# the final score the command printed. solver_replay.sh LAPIDORA DATA_DIR WORK_DIR
set -u
lapidora=$1 data=$2 work=$3
rm -rf "$work" && mkdir -p "$work" && cp "$data"/* "$work"/ && cd "$work" || exit 1
failures=0
for n in 1 183 20000; do
  "$lapidora" --solve $n --time 0.5 --out best.lpd > printed.txt || { echo "--solve $n failed"; failures=$((failures + 1)); continue; }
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
  if ! "$lapidora" --headless --no-mouse --script replay.script; then
    echo "game $n: the replay did not reach the printed score $score"
    failures=$((failures + 1))
  fi
done
"$lapidora" --solve 183 --out > /dev/null 2>&1
[ $? = 2 ] || { echo "--out without a file was taken"; failures=$((failures + 1)); }
echo "$((4 - failures)) passed, $failures failed"
[ "$failures" = 0 ]
