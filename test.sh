#!/bin/sh
# Sets up, builds and runs every test: unit tests and headless scenarios.
set -e
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build-test" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$here/build-test" -j2
cd "$here/build-test"
ctest --output-on-failure -j2
