#!/bin/sh
# Sets up, builds and starts Lapidora in a window. Arguments go to the game (see --help).
set -e
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAPIDORA_TESTS=OFF -DLAPIDORA_BENCH=OFF >/dev/null
cmake --build "$here/build" --target lapidora data_files -j2
# The game works in its own data directory, where its saves, scores and set-ups live.
games="${XDG_DATA_HOME:-$HOME/.local/share}/lapidora"
mkdir -p "$games"
for f in "$here"/build/data/*; do
  [ -e "$games/$(basename "$f")" ] || cp "$f" "$games/"
done
cd "$games"
exec "$here/build/lapidora" "$@"
