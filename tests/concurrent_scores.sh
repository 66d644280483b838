#!/bin/sh
# Eight games in one play directory end at once and save their scores: every entry must be in
# the Hall of Fame afterwards, and "next" must hold one whole line. Then another process holds the
# lock and keeps it: a score save and the menu's "N" wait a few seconds and give up (the runner
# bounds them in real time, the scripts in virtual time).
# concurrent_scores.sh LAPIDORA DATA_DIR WORK_DIR
set -u
lapidora=$(realpath "$1") data=$(realpath "$2") work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$data"/* "$work"/
cd "$work" || exit 1
names="ANNA BERT CARL DORA EMIL FRED GRETA HUGO"
pids=""
for name in $names; do
  cat > "$name.script" <<SCRIPT
wait 10
key SPACE
key x
wait-for 1 60 " ** Lapidora **"
key 3
type 183
key ENTER
wait-for 8 60 "Stones left: 65"
key F10
wait-for 23 1 "Score Save."
type $name
key ENTER
wait-for 24 50 "  Press SPACE to continue"
SCRIPT
  timeout 120 "$lapidora" --headless --no-mouse --script "$name.script" > "$name.log" 2>&1 &
  pids="$pids $!"
done
failures=0
for pid in $pids; do wait "$pid" || failures=$((failures + 1)); done
[ "$failures" = 0 ] || { echo "$failures of the games did not end well"; cat ./*.log; }
for name in $names; do
  if ! grep -q "^$name " lapidora.scr; then
    echo "$name's entry is missing"
    failures=$((failures + 1))
  fi
done
if [ "$(cat next)" != "$(printf ' 184 \r')" ]; then
  echo "next is not one whole line: $(od -c next | head -n 3)"
  failures=$((failures + 1))
fi

# The lock held through a read-only handle, as any reader of the play directory can.
touch lapidora.lck
(exec 9< lapidora.lck && flock 9 && exec sleep 300) &
holder=$!
trap 'kill $holder 2>/dev/null' EXIT
tries=0
while flock -n lapidora.lck true; do
  tries=$((tries + 1))
  [ $tries -lt 100 ] || { echo "the lock could not be taken for the test"; exit 1; }
  sleep 0.1
done
cp lapidora.scr scores.before
cp next next.before
start='wait 10
key SPACE
key x
wait-for 1 60 " ** Lapidora **"'
score="$start
key 3
type 183
key ENTER
wait-for 8 60 \"Stones left: 65\"
key F10
wait-for 23 1 \"Score Save.\"
type IDA
key ENTER"
runs=0
held() {  # name script
  runs=$((runs + 1))
  printf '%s\n' "$2" > "held-$1.script"
  if ! timeout 30 "$lapidora" --headless --no-mouse --script "held-$1.script" > "held-$1.log" 2>&1; then
    echo "held lock, $1: the run failed"
    cat "held-$1.log"
    failures=$((failures + 1))
  fi
}
held "score save" "$score
wait-for 24 1 \" Score not saved\" 10
expect 23 1 \"                               \"
key SPACE
wait-for 1 60 \" ** Lapidora **\""
held "menu N" "$start
key 3
type N
key ENTER
wait-for 8 60 \"Stones left: 65\" 10
key F9 M
wait-for 1 60 \" ** Lapidora **\""
if ! cmp -s lapidora.scr scores.before || ! cmp -s next next.before; then
  echo "held lock: the score file or next was changed without the lock"
  failures=$((failures + 1))
fi
echo "$((8 + runs - failures)) passed, $failures failed"
[ "$failures" = 0 ]
