#!/bin/sh
# Sets up, builds and starts Lapidora in a window. Arguments go to the game (see --help).
set -e
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAPIDORA_TESTS=OFF -DLAPIDORA_BENCH=OFF >/dev/null
cmake --build "$here/build" --target lapidora data_files -j2
# The game runs in the player's data directory, as the installed game does.
LAPIDORA_DATA="$here/build/data" LAPIDORA_PROGRAM="$here/build/lapidora" exec sh "$here/build/lapidora-launcher" "$@"
