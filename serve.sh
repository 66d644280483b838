#!/bin/sh
# Sets up what the server needs (a compiler, CMake, Boost, nlohmann-json, SQLite, libpqxx),
# builds lapidora-server and, if it is not built yet, the web page, and serves both on the
# embedded database ./hall.db at http://127.0.0.1:8080/. Arguments go to the server (see
# --help); a later --db, --listen or --site replaces the one given here.
set -e
here=$(cd "$(dirname "$0")" && pwd)
if "$here/scripts/setup.sh" play server; then
  cmake -S "$here" -B "$here/build-server" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAPIDORA_SERVER=ON \
    -DLAPIDORA_TESTS=OFF -DLAPIDORA_BENCH=OFF >/dev/null
  cmake --build "$here/build-server" --target lapidora-server -j2
  [ -f "$here/build-web/site/index.html" ] || "$here/scripts/build-web.sh"
elif [ -x "$here/build-server/src/server/lapidora-server" ] && [ -f "$here/build-web/site/index.html" ]; then
  echo "Serving with the server built before." >&2
else
  exit 1
fi
cd "$here"
exec "$here/build-server/src/server/lapidora-server" --db ./hall.db --listen 127.0.0.1:8080 --site build-web/site "$@"
