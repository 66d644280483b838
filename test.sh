#!/bin/sh
# Sets up, builds and runs every test: the unit tests and headless scenarios, the same again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzzers for a bounded time.
set -e
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh"
run() {
  dir=$1
  shift
  cmake -S "$here" -B "$here/$dir" -G Ninja "$@" >/dev/null
  cmake --build "$here/$dir" -j2
  (cd "$here/$dir" && ctest --output-on-failure -j2)
}
run build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo
run build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPIDORA_SANITIZE=ON -DLAPIDORA_BENCH=OFF
CC=clang CXX=clang++ run build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLAPIDORA_FUZZ=ON -DLAPIDORA_BENCH=OFF
