#!/bin/sh
# Builds the Debian package and checks it: lintian finds no error, and no note of hardening or of
# sections a stripped program should not have; the libraries it depends on;
# unpacked with dpkg-deb -x, the launcher in /usr/games, the program under /usr/libexec, the
# texts, the machine-readable copyright, the compressed changelog and man page, the icons at
# their sizes with a transparent background, the software-centre description with its licence
# and screenshot; and that its "lapidora" command, unpacked, plays in the player's data
# directory and names it in the farewell. package_test.sh BUILD_DIR
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$build" && cpack -G DEB -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/lapidora_*_amd64.deb)
# No error; and built with the distribution's hardening and stripped as its own packages are: not
# even an informational note on either.
report=$(lintian --pedantic -I "$deb" 2>/dev/null || true)
if echo "$report" | grep -q '^E: '; then echo "lintian finds errors"; echo "$report"; exit 1; fi
notes=$(echo "$report" | grep -E ': (hardening-|binary-has-unneeded-section|unstripped-)' || true)
[ -z "$notes" ] || { echo "lintian notes of hardening or stripping:"; echo "$notes"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0-0 libpng16-16 libc6 libstdc++6; do
  case "$depends" in *"$library"*) ;; *) echo "Depends lacks $library: $depends"; exit 1 ;; esac
done
dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root
for f in usr/games/lapidora usr/libexec/lapidora/lapidora; do
  [ -f "$root/$f" ] && [ -x "$root/$f" ] || { echo "not an installed program: /$f"; exit 1; }
done
for f in usr/share/applications/lapidora.desktop usr/share/metainfo/io.github.lapidora.metainfo.xml \
         usr/share/man/man6/lapidora.6.gz usr/share/doc/lapidora/copyright usr/share/doc/lapidora/changelog.gz \
         usr/share/lapidora/intro.ans usr/share/lapidora/bye.ans usr/share/lapidora/help usr/share/lapidora/help.ran \
         usr/share/icons/hicolor/scalable/apps/lapidora.svg; do
  [ -f "$root/$f" ] || { echo "not in the package: /$f"; exit 1; }
done
if (cd "$root" && find . ! -type d) | grep -v -e '^\./usr/'; then echo "files outside /usr"; exit 1; fi
gzip -t "$root/usr/share/man/man6/lapidora.6.gz" "$root/usr/share/doc/lapidora/changelog.gz"
head -n 1 "$root/usr/share/doc/lapidora/copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
# A PNG's width and height, and whether it has a transparent colour (a tRNS chunk).
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}'; }
for size in 16 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/lapidora.png
  [ "$(png_size "$icon")" = "${size}x$size" ] || { echo "the ${size}px icon is $(png_size "$icon")"; exit 1; }
  grep -q tRNS "$icon" || { echo "the ${size}px icon has no transparent background"; exit 1; }
done
metainfo=$root/usr/share/metainfo/io.github.lapidora.metainfo.xml
appstreamcli validate --no-net "$metainfo" >/dev/null
grep -q '<project_license>' "$metainfo" || { echo "the description names no licence"; exit 1; }
grep -q '<content_rating type="oars-1.1"' "$metainfo" || { echo "the description has no content rating"; exit 1; }
grep -q '<image type="source" width="960" height="720">http.*/screenshots/game.png</image>' "$metainfo" ||
  { echo "the description has no screenshot"; exit 1; }
[ "$(png_size "$build/screenshots/game.png")" = 960x720 ] || { echo "the build made no 960 x 720 screenshot"; exit 1; }
printf 'wait 10\nkey SPACE\nkey x\nwait-for 1 60 " ** Lapidora **"\nkey 9\nwait-for 17 29 "~/.local/share/lapidora"\nkey x\nwait 1\nkey x\n' \
  > "$scratch/play.script"
(cd "$scratch" && HOME="$scratch/home" XDG_DATA_HOME= "$root/usr/games/lapidora" --headless --script "$scratch/play.script")
for f in intro.ans help.ran dirdir; do
  [ -e "$scratch/home/.local/share/lapidora/$f" ] || { echo "missing in the data directory: $f"; exit 1; }
done
echo "1 passed, 0 failed"
