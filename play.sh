#!/bin/sh
# Sets up what playing needs (a compiler, CMake, Ninja, SDL2, Xlib, libpng and the console fonts),
# builds and starts Lapidora in a window. Arguments go to the game (see --help).
set -e
here=$(cd "$(dirname "$0")" && pwd)
if "$here/scripts/setup.sh" play; then
  # The build says nothing unless it fails; then all it said is shown.
  [ -x "$here/build/lapidora" ] || echo "Building Lapidora for the first time: this takes a few minutes." >&2
  log=$(mktemp)
  if ! { cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAPIDORA_TESTS=OFF \
           -DLAPIDORA_BENCH=OFF && cmake --build "$here/build" --target lapidora data_files -j2; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
  fi
  rm -f "$log"
elif [ -x "$here/build/lapidora" ] && [ -f "$here/build/lapidora-launcher" ]; then
  echo "Playing the game built before." >&2
else
  exit 1
fi
# The game runs in the player's data directory, as the installed game does.
LAPIDORA_DATA="$here/build/data" LAPIDORA_PROGRAM="$here/build/lapidora" exec sh "$here/build/lapidora-launcher" "$@"
