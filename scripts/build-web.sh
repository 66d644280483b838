#!/bin/sh
# Builds Lapidora for the browser into build-web/site/: index.html with its style and scripts,
# the program (lapidora.js and lapidora.wasm), the packaged texts (lapidora.data), the icons, the
# web app manifest and the service worker. Serve the folder as it is, for example:
# cd build-web/site && python3 -m http.server
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh" play web
# Debian's Emscripten needs its JavaScript modules (acorn) where another Node.js would not look.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
# The font table, help.ran, the icons and the page's constants are made by tools of the native build:
# build-web/native, or a native build already configured that LAPIDORA_NATIVE_BUILD names (the
# test command's own, so the game is not compiled once more for them).
native=${LAPIDORA_NATIVE_BUILD:-$here/build-web/native}
if [ -z "${LAPIDORA_NATIVE_BUILD:-}" ]; then
  cmake -S "$here" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAPIDORA_TESTS=OFF -DLAPIDORA_BENCH=OFF \
    >/dev/null
fi
cmake --build "$native" --target data_files icon screenshot page_constants_js -j2
emcmake cmake -S "$here" -B "$here/build-web/wasm" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DLAPIDORA_FONT_CPP="$native/generated/font_data.cpp" \
  -DLAPIDORA_WEB_DATA="$native/data" -DLAPIDORA_WEB_ICONS="$native/icons" \
  -DLAPIDORA_PAGE_CONSTANTS="$native/generated/lapidora-constants.js" >/dev/null
cmake --build "$here/build-web/wasm" -j2
rm -rf "$here/build-web/site"
# Times kept: a compressed form is served only while it is no older than its file.
cp -R --preserve=timestamps "$here/build-web/wasm/site" "$here/build-web/site"
mkdir -p "$here/build-web/site/screenshots"
cp "$native/screenshots/game.png" "$here/build-web/site/screenshots/"
echo "Built $here/build-web/site"
