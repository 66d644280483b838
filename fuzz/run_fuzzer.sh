#!/bin/sh
# run_fuzzer.sh FUZZER SEEDS SECONDS: runs a fuzzer for a bounded time on a copy of its seeds;
# a finding fails the test and is left in the log shown.
set -u
fuzzer=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp -R "$2"/. "$work/corpus"/
cd "$work"
"$fuzzer" -max_total_time="$3" -timeout=10 -rss_limit_mb=2048 corpus > log 2>&1
status=$?
tail -n 30 log
exit $status
