#!/bin/sh
# A game's last seconds, cut short at every file operation: the program is killed (SIGKILL) as
# each file operation begins, from the last move through the score saved, and once closed at the
# name prompt. After each, the next start has the game to continue or its score in the Hall of
# Fame: never neither, never both.
# end_of_game_kills.sh LAPIDORA DATA_DIR WORK_DIR
set -u
lapidora=$(realpath "$1") data=$(realpath "$2") work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
failures=0 runs=0
# A run fails once, however many of its checks fail.
fail() { echo "$1"; [ "$failed" = "$runs" ] || failures=$((failures + 1)); failed=$runs; }
failed=""
# The folders are under the work folder, named from it.
work=$(realpath "$work")
start='wait 10
key SPACE
key x
wait-for 1 60 " ** Lapidora **"'
# Game 183, a stone laid; then, at $1, the kill; the last move, F10 and the score saved as ANN.
game() {
  printf '%s\nkey 3\ntype 183\nkey ENTER\nwait-for 8 60 "Stones left: 65"\n' "$start"
  printf 'key LEFT DOWN RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT ENTER\nwait-for 8 60 "Stones left: 64"\n'
  printf '%s\n' "$1"
  printf 'key LEFT DOWN DOWN RIGHT RIGHT RIGHT RIGHT RIGHT ENTER\nwait-for 8 60 "Stones left: 63"\n'
  printf 'key F10\nwait-for 23 1 "Score Save."\n%s\n' "$2"
}
# What the next start finds: the game offered, and how often ANN is in the Hall of Fame.
judge() {  # what was cut short
  cd "$dir" || exit 1
  printf '%s\ndump-text menu.txt\n' "$start" > next.script
  "$lapidora" --headless --no-mouse --script next.script > next.log 2>&1 || { fail "$1: the next start: $(cat next.log)"; return; }
  offered=$(sed -n 16p menu.txt | grep -c "C=Continue game")
  scored=$(grep -c '^ANN ' lapidora.scr 2>/dev/null)
  [ "$((offered + scored))" = 1 ] || fail "$1: the game is offered $offered times and scored $scored times"
  # A game offered again ends and is scored once.
  if [ "$offered" = 1 ]; then
    printf '%s\nkey C\nwait-for 8 60 "Stones left: 6"\nkey F10\nwait-for 23 1 "Score Save."\ntype ann\nkey ENTER\nwait-for 24 50 "  Press SPACE"\nkey SPACE\nwait-for 1 60 " ** Lapidora **"\n' "$start" > again.script
    "$lapidora" --headless --no-mouse --script again.script > again.log 2>&1 || fail "$1: the game continued: $(cat again.log)"
    [ "$(grep -c '^ANN ' lapidora.scr)" = 1 ] || fail "$1: the game continued is not scored once"
    [ ! -e lapidora.kept ] || fail "$1: the game scored is still kept"
  fi
  cd "$work" || exit 1
}
prepare() {
  rm -rf "$1" && mkdir -p "$1" && cp "$data"/* "$1"/
}
n=0
while :; do
  n=$((n + 1))
  dir="$work/kill-$n"
  prepare "$dir"
  game "kill any $n" 'type ann
key ENTER
wait-for 24 50 "  Press SPACE to continue"
key SPACE
wait-for 1 60 " ** Lapidora **"' > "$dir/run.script"
  (cd "$dir" && "$lapidora" --headless --no-mouse --script run.script > run.log 2>&1; echo $? > status) 2>/dev/null
  status=$(cat "$dir/status")
  runs=$((runs + 1))
  judge "killed at file operation $n"
  # The run that was not killed has done every operation there is.
  [ $status = 137 ] || break
  [ $n -lt 200 ] || { fail "still killed after 200 operations"; break; }
done
[ $n -gt 10 ] || fail "only $n file operations from the last move to the score saved"
# Closed at the name prompt (the script ends there).
dir="$work/closed-at-the-prompt"
prepare "$dir"
game "" "" > "$dir/run.script"
(cd "$dir" && "$lapidora" --headless --no-mouse --script run.script > run.log 2>&1)
runs=$((runs + 1))
judge "closed at the name prompt"
echo "$((runs - failures)) passed, $failures failed ($n file operations)"
[ "$failures" = 0 ]
