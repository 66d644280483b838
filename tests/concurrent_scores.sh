#!/bin/sh
# Eight games in one play directory end at once and save their scores: every entry must be in
# the Hall of Fame afterwards, and "next" must hold one whole line.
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
echo "$((8 - failures)) passed, $failures failed"
[ "$failures" = 0 ]
