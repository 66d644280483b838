#!/bin/sh
# A play folder whose file system has no locks (every flock fails, as on some network file
# systems): the menu says once that games there are not locked, and the game is kept all the same.
# folder_without_locks.sh LAPIDORA NO_FLOCK_LIBRARY DATA_DIR WORK_DIR
set -u
lapidora=$(realpath "$1") library=$(realpath "$2") data=$(realpath "$3") work=$4
rm -rf "$work" && mkdir -p "$work" && cp "$data"/* "$work"/ && cd "$work" || exit 1
note="Games here are not locked: another program may play the same game"
cat > run.script <<SCRIPT
wait 10
key SPACE
key x
wait-for 1 60 " ** Lapidora **"
expect 25 1 "$note"
key 3
type 183
key ENTER
wait-for 8 60 "Stones left: 65"
key LEFT DOWN RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT ENTER
wait-for 8 60 "Stones left: 64"
key F9 M
wait-for 1 60 " ** Lapidora **"
expect 25 1 "                                                                  "
SCRIPT
# A sanitizer's runtime may not come after the library loaded first.
LD_PRELOAD=$library ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
  "$lapidora" --headless --no-mouse --script run.script || { echo "0 passed, 1 failed"; exit 1; }
echo "1 passed, 0 failed"
