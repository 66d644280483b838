#!/bin/sh
# Runs the demo 50 times in one headless process, each time through the menu restart, and checks
# that memory stays flat: the resident size after the last run is within 2 MB of the first.
# soak.sh LAPIDORA DATA_DIR WORK_DIR
set -eu
lapidora=$1 data=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
cp "$data"/* "$work"/
cd "$work"
{
  printf 'wait 10\nkey SPACE\nkey x\nwait-for 1 60 " ** Lapidora **"\n'
  i=1
  while [ $i -le 50 ]; do
    printf 'key D\nwait-for 21 60 "Final Score: 31402 " 900\nwait-for 1 60 " ** Lapidora **" 60\nmemory-log memory.txt\n'
    i=$((i + 1))
  done
} > soak.script
"$lapidora" --headless --no-mouse --script soak.script
runs=$(wc -l < memory.txt)
first=$(head -n 1 memory.txt | awk '{print $2}')
last=$(tail -n 1 memory.txt | awk '{print $2}')
peak=$(tail -n 1 memory.txt | awk '{print $5}')
echo "demo runs: $runs; resident after the first: $first kB, after the last: $last kB; peak: $peak kB"
[ "$runs" = 50 ] && [ "$last" -le $((first + 2048)) ] && echo "1 passed, 0 failed"
