#!/bin/sh
# Kills the program (SIGKILL) as each file operation of a save, a set-up write and a score merge
# begins, and checks that every file it was writing is afterwards either the old or the new
# whole version, and that the next start removes the temporary files left behind and nothing of
# the player's. crash_safety.sh LAPIDORA DATA_DIR WORK_DIR
set -u
lapidora=$1 data=$2 work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
failures=0 runs=0

start='wait 10
key SPACE
key x
wait-for 1 60 " ** Lapidora **"'
game='key 3
type 183
key ENTER
wait-for 8 60 "Stones left: 65"'

script_for() {  # flow kill-line
  case $1 in
    save) printf '%s\n%s\n%s\nkey F4\nwait-for 23 1 "Game Save."\ntype keep\nkey ENTER\nwait 2\n' "$start" "$game" "$2" ;;
    setup) printf '%s\n%s\nkey S\nwait-for 23 1 "Press a letter"\nkey 1\nwait 2\n' "$start" "$2" ;;
    score) printf '%s\n%s\nkey F10\nwait-for 23 1 "Score Save."\n%s\ntype ann\nkey ENTER\nwait-for 24 50 "  Press SPACE"\n' "$start" "$game" "$2" ;;
  esac
}
files_of() {
  case $1 in
    save) echo keep.lpd ;;
    setup) echo settings.lp1 ;;
    score) echo lapidora.scr next games ;;
  esac
}
prepare() {  # dir
  rm -rf "$1" && mkdir -p "$1"
  cp "$data"/* "$1"/
  printf ' 1 \r\n 2 \r\nan older save\r\n' > "$1/keep.lpd"
  printf ' 3 \r\nan older set-up\r\n' > "$1/settings.lp1"
  printf 'Name          Date        Zavevo    Takeback   Game No.           Score\r\n' > "$1/lapidora.scr"
  printf '%s\r\n' '------------------------------------------------------------------------' >> "$1/lapidora.scr"
  printf 'MAX           12-24-2026     0          0         1                 500\r\n' >> "$1/lapidora.scr"
  printf ' 7 \r\n' > "$1/next"
  printf ' 7 \r\n' > "$1/games"
}

for flow in save setup score; do
  ref="$work/$flow-old"
  prepare "$ref"
  new="$work/$flow-new"
  prepare "$new"
  script_for $flow "" > "$new/run.script"
  (cd "$new" && "$lapidora" --headless --no-mouse --script run.script) || { echo "$flow: the run without a crash failed"; exit 1; }
  for op in open write rename; do
    for n in 1 2 3 4; do
      dir="$work/$flow-$op-$n"
      prepare "$dir"
      script_for $flow "kill $op $n" > "$dir/run.script"
      (cd "$dir" && "$lapidora" --headless --no-mouse --script run.script 2>/dev/null)
      runs=$((runs + 1))
      for f in $(files_of $flow); do
        if ! cmp -s "$dir/$f" "$ref/$f" && ! cmp -s "$dir/$f" "$new/$f"; then
          echo "$flow, killed at $op $n: $f is neither the old nor the new version"
          failures=$((failures + 1))
        fi
      done
    done
  done
done
temporaries() { find "$1" -maxdepth 1 -name '.*.lapidora-??????' -type f; }
for flow in save setup score; do
  if [ -n "$(temporaries "$work/$flow-new")" ]; then
    echo "$flow: a run that was not killed left temporary files: $(temporaries "$work/$flow-new")"
    failures=$((failures + 1))
  fi
done
printf 'wait 10\nkey SPACE\nkey x\nwait-for 1 60 " ** Lapidora **"\n' > "$work/start.script"
# Files of the player's named like the game's files, as old as the temporary files: they stay.
players=".lapidora.scr.backup .keep.lpd.before .next.backup .settings.lp1.XYZ123"
left=0
for dir in "$work"/*-*-[0-9]; do
  [ -n "$(temporaries "$dir")" ] || continue
  left=$((left + 1))
  for f in $players; do printf 'the player%ss\n' "'" > "$dir/$f"; done
  temporaries "$dir" | xargs touch -d '2 minutes ago'
  for f in $players; do touch -d '2 minutes ago' "$dir/$f"; done
  (cd "$dir" && "$lapidora" --headless --no-mouse --script "$work/start.script") || failures=$((failures + 1))
  if [ -n "$(temporaries "$dir")" ]; then
    echo "$dir: the start did not remove $(temporaries "$dir")"
    failures=$((failures + 1))
  fi
  for f in $players; do
    [ -f "$dir/$f" ] || { echo "$dir: the start removed the player's $f"; failures=$((failures + 1)); }
  done
done
[ "$left" -gt 0 ] || { echo "no killed run left a temporary file to clean up"; failures=$((failures + 1)); }
echo "$((runs - failures)) passed, $failures failed"
[ "$failures" = 0 ]
