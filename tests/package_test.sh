#!/bin/sh
# Builds the Debian package and checks it: the libraries it depends on, the files it installs
# under /usr, the software-centre description, and that its "lapidora" command, unpacked, plays
# in the player's data directory. package_test.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/lapidora_*_amd64.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
  case "$depends" in *"$library"*) ;; *) echo "Depends lacks $library: $depends"; exit 1 ;; esac
done
dpkg-deb -c "$deb" | awk '{print $6}' > "$scratch/files"
for f in ./usr/bin/lapidora ./usr/libexec/lapidora/lapidora ./usr/share/applications/lapidora.desktop \
         ./usr/share/metainfo/io.github.lapidora.metainfo.xml ./usr/share/icons/hicolor/64x64/apps/lapidora.png \
         ./usr/share/man/man6/lapidora.6 ./usr/share/lapidora/intro.ans ./usr/share/lapidora/bye.ans \
         ./usr/share/lapidora/help ./usr/share/lapidora/help.ran; do
  grep -qx "$f" "$scratch/files" || { echo "not in the package: $f"; exit 1; }
done
if grep -v -e '^\./$' -e '^\./usr/' "$scratch/files"; then echo "files outside /usr"; exit 1; fi
dpkg-deb -x "$deb" "$scratch/root"
appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/io.github.lapidora.metainfo.xml" >/dev/null
printf 'wait 10\nkey SPACE\nkey x\nwait-for 1 60 " ** Lapidora **"\nkey 9\nwait 1\nkey x\nwait 1\nkey x\n' > "$scratch/play.script"
(cd "$scratch" && HOME="$scratch/home" XDG_DATA_HOME= "$scratch/root/usr/bin/lapidora" --headless --script "$scratch/play.script")
for f in intro.ans help.ran dirdir; do
  [ -e "$scratch/home/.local/share/lapidora/$f" ] || { echo "missing in the data directory: $f"; exit 1; }
done
echo "1 passed, 0 failed"
