#!/bin/sh
# Sets up, builds and starts Lapidora in a window. Arguments go to the game (see --help).
set -e
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAPIDORA_TESTS=OFF -DLAPIDORA_BENCH=OFF >/dev/null
cmake --build "$here/build" --target lapidora data_files -j2
# The game works in its own data directory, where its saves, scores and set-ups live; its
# own texts there are brought up to date, the player's files are never touched.
games="${XDG_DATA_HOME:-$HOME/.local/share}/lapidora"
mkdir -p "$games"
cp "$here"/build/data/* "$games/"
cd "$games"
exec "$here/build/lapidora" "$@"
