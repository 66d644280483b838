#!/bin/sh
# Sets up, builds and runs every test: the unit tests (the web page's own modules too, under
# Node's test runner), the headless scenarios, the real window and the files, the server against
# SQLite and a throwaway PostgreSQL, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzzers for a bounded time, and the web page in Chromium.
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
LAPIDORA_NATIVE_BUILD="$here/build-test" "$here/scripts/build-web.sh"
(cd "$here/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
# The browser test spends most of its time waiting on the page's own clock, so it runs beside the
# sanitizer and fuzzing builds; its output follows theirs.
web_log="$here/build-web/web_test.log"
node "$here/tests/web/web_test.mjs" "$here/build-web/site" "$here/build-test/lapidora" "$here/build-test/data" \
  "$here/build-web/test" >"$web_log" 2>&1 &
web=$!
trap 'kill $web 2>/dev/null || true' EXIT
# The sanitizer build at -O1, as AddressSanitizer suggests: a third less to compile.
run build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g -DNDEBUG" \
  -DLAPIDORA_SANITIZE=ON -DLAPIDORA_BENCH=OFF -DLAPIDORA_SERVER=ON
CC=clang CXX=clang++ run build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPIDORA_FUZZ=ON -DLAPIDORA_BENCH=OFF \
  -DLAPIDORA_SERVER=ON
web_status=0
wait $web || web_status=$?
trap - EXIT
echo "The web page in Chromium:"
cat "$web_log"
exit $web_status
