#!/bin/sh
# Installs the Debian packages that are missing for the given uses: setup.sh USE...
#   play  build the game and play it in a window
#   web   build the game for the browser (Debian's Emscripten)
#   server build lapidora-server, the shared Hall of Fame (Boost's HTTP, JSON, SQLite, PostgreSQL's
#         client)
#   test  every test: checkers, fuzzers, benchmarks, the window under Xvfb, the package, Chromium,
#         a PostgreSQL server for the server's tests
# Without root or sudo it prints the one apt-get line that would install what is missing and
# ends with status 1.
set -e
packages=""
for use in "$@"; do
  case $use in
    play) packages="$packages cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev libpng-dev console-setup-linux" ;;
    web) packages="$packages emscripten brotli" ;;
    server) packages="$packages cmake ninja-build g++ pkg-config libboost-dev nlohmann-json3-dev libsqlite3-dev
                      libpqxx-dev libcpp-httplib-dev" ;;
    test) packages="$packages clang libclang-rt-14-dev googletest libgtest-dev libbenchmark-dev dpkg-dev appstream
                    lintian xvfb xdotool x11-utils python3-pil python3-xlib chromium strace postgresql" ;;
    *) echo "setup.sh: unknown use $use (play, web, server or test)" >&2; exit 2 ;;
  esac
done
missing=""
for p in $packages; do
  case " $missing " in *" $p "*) continue ;; esac
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
# The browser test's driver comes from npm, which comes with Node.js (Debian's npm is asked for
# only where no npm is there).
case " $* " in *" test "*) command -v npm >/dev/null 2>&1 || missing="$missing npm" ;; esac
[ -z "$missing" ] && exit 0
apt_install() {
  echo "Installing:$missing"
  "$@" apt-get update -qq && "$@" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}
if [ "$(id -u)" = 0 ]; then
  apt_install
  exit 0
fi
if command -v sudo >/dev/null 2>&1 && apt_install sudo; then exit 0; fi
echo "These Debian packages are missing; as root, run:" >&2
echo "apt-get install$missing" >&2
exit 1
