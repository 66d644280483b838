#!/bin/sh
# Installs the Debian packages the build needs, when any is missing.
set -e
packages="cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libsdl2-dev libpng-dev console-setup-linux googletest libgtest-dev libbenchmark-dev dpkg-dev appstream xvfb xdotool x11-utils python3-pil python3-xlib emscripten chromium"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# The browser test's driver comes from npm, which comes with Node.js (Debian's npm is asked for
# only where no npm is there).
command -v npm >/dev/null 2>&1 || missing="$missing npm"
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
if [ "$(id -u)" = 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
else
  echo "Please install these Debian packages:$missing" >&2
  exit 1
fi
