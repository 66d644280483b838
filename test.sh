#!/bin/sh
# Sets up, builds and runs every test: the unit tests, the headless scenarios, the real window and
# the files, the server against SQLite and a throwaway PostgreSQL, the same again under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers for a bounded time, and the web page
# in Chromium.
set -e
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh" play web server test
run() {
  dir=$1
  shift
  cmake -S "$here" -B "$here/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$here/$dir" -j2
  (cd "$here/$dir" && ctest --output-on-failure -j2)
}
run build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPIDORA_SERVER=ON
run build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPIDORA_SANITIZE=ON -DLAPIDORA_BENCH=OFF -DLAPIDORA_SERVER=ON
CC=clang CXX=clang++ run build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPIDORA_FUZZ=ON -DLAPIDORA_BENCH=OFF \
  -DLAPIDORA_SERVER=ON
"$here/scripts/build-web.sh"
(cd "$here/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
node "$here/tests/web/web_test.mjs" "$here/build-web/site" "$here/build-test/lapidora" "$here/build-test/data" \
  "$here/build-web/test"
