#!/bin/sh
# Two copies of the game in one play folder: the first plays a game (kept as it is played) and is
# stopped in the middle, holding the folder's lock. The second meanwhile does not offer that game
# ("In play elsewhere"), plays a game of its own without keeping it, ends it, and leaves the first
# one's kept game as it was; a third leaves even an unreadable kept file alone while the first holds
# it. Continued and closed, the first keeps its game, and a fourth that waits at its menu meanwhile
# offers the game as soon as the first lets it go, without a key.
# two_programs_one_folder.sh LAPIDORA DATA_DIR WORK_DIR
set -u
lapidora=$(realpath "$1") data=$(realpath "$2") work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$data"/* "$work"/
cd "$work" || exit 1
failures=0
fail() { echo "$1"; failures=$((failures + 1)); }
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
printf '%s\nkey 3\ntype 183\nkey ENTER\nwait-for 8 60 "Stones left: 65"\nkey LEFT DOWN RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT ENTER\nwait-for 8 60 "Stones left: 64"\nstop\nwait 1\n' \
  "$start" > first.script
"$lapidora" --headless --no-mouse --script first.script > first.log 2>&1 &
first=$!
stopped $first || { fail "the first program did not reach its stop"; kill -9 $first; exit 1; }
cp lapidora.kept first.kept
printf '%s\nexpect 16 60 "In play elsewhere"\nkey 3\ntype 4242\nkey ENTER\nwait-for 8 60 "Stones left: 65"\nexpect 23 5 " This game is not kept: another window plays one in this folder"\nkey F10\nwait-for 23 1 "Score Save."\nkey ENTER\nwait-for 24 50 "  Press SPACE to continue"\nkey SPACE\nwait-for 1 60 " ** Lapidora **"\n' \
  "$start" > second.script
timeout 60 "$lapidora" --headless --no-mouse --script second.script > second.log 2>&1 || fail "the second program: $(cat second.log)"
cmp -s lapidora.kept first.kept || fail "the second program changed the first one's kept game"
# A kept file that cannot be read, while the first program holds it, is not the reader's to set
# aside.
printf 'not a game\r\n' > lapidora.kept
cp lapidora.kept unreadable.kept
printf '%s\nexpect 16 60 "In play elsewhere"\n' "$start" > third.script
timeout 60 "$lapidora" --headless --no-mouse --script third.script > third.log 2>&1 || fail "the third program: $(cat third.log)"
cmp -s lapidora.kept unreadable.kept || fail "the third program moved or changed a kept file another program holds"
[ ! -e lapidora.kept.damaged ] || fail "the third program set aside a kept file another program holds"
cp first.kept lapidora.kept
printf '%s\nexpect 16 60 "In play elsewhere"\nstop\nwait-for 16 60 "C=Continue game" 5\nexpect 16 75 "  "\n' "$start" > fourth.script
"$lapidora" --headless --no-mouse --script fourth.script > fourth.log 2>&1 &
fourth=$!
stopped $fourth || { fail "the fourth program did not reach its stop: $(cat fourth.log)"; kill -9 $fourth; }
kill -CONT $first
wait $first || fail "the first program ended badly: $(cat first.log)"
kill -CONT $fourth
wait $fourth || fail "the fourth program did not offer the game the first let go: $(cat fourth.log)"
tr -d '\r' < lapidora.kept | sed -n 218p | grep -q '^ 183 =Game number$' || fail "the first program's game is not kept"
tr -d '\r' < lapidora.kept | sed -n 223p | grep -q '^ 8 =Move number next$' || fail "the kept game lost its stone"
echo "$((1 - (failures > 0))) passed, $((failures > 0)) failed"
[ "$failures" = 0 ]
