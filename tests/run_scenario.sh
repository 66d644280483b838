#!/bin/sh
# Runs one headless scenario: run_scenario.sh LAPIDORA SCRIPT DATA_DIR WORK_DIR
# The work directory gets the data files and, when present, the files of SCRIPT's fixture folder
# (NAME.files/). Lines "#! args: ...", "#! status: N" and "#! remove: FILE..." in the script give
# the command line, the exit status expected (0 by default) and data files to take away. Every
# file in NAME.expected/ must come out the same; an empty FILE.absent there says FILE must not be
# there at the end.
set -u
lapidora=$1 script=$2 data=$3 work=$4
base=${script%.script}
rm -rf "$work" && mkdir -p "$work" || exit 1
cp "$data"/* "$work"/ 2>/dev/null
[ -d "$base.files" ] && cp -R "$base.files"/. "$work"/
for gone in $(sed -n 's/^#! remove: //p' "$script"); do rm -f "$work/$gone"; done
args=$(sed -n 's/^#! args: //p' "$script" | head -n 1)
expected_status=$(sed -n 's/^#! status: //p' "$script" | head -n 1)
cd "$work" || exit 1
# shellcheck disable=SC2086
"$lapidora" --headless --script "$script" $args
status=$?
if [ "$status" != "${expected_status:-0}" ]; then
  echo "exit status $status, expected ${expected_status:-0}"
  exit 1
fi
if [ -d "$base.expected" ]; then
  for want in "$base.expected"/* "$base.expected"/.[!.]* "$base.expected"/..?*; do
    [ -e "$want" ] || continue
    got="$work/$(basename "$want")"
    # NAME.absent: the file NAME must not be there.
    case $want in
      *.absent)
        if [ -e "${got%.absent}" ] || [ -L "${got%.absent}" ]; then
          echo "$(basename "${want%.absent}") is there, expected none"
          exit 1
        fi
        continue ;;
    esac
    if ! cmp -s "$want" "$got"; then
      echo "$(basename "$want") differs from the expected file:"
      diff "$want" "$got" | head -n 20
      exit 1
    fi
  done
fi
exit 0
