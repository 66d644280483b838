#!/bin/sh
# Installs into a scratch prefix and starts the installed "lapidora" command: the game must run
# in the player's data directory, with its texts copied there and the player's own files
# untouched; with LAPIDORA_DIR it plays in the directory given; --help and --version write nothing.
set -eu
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/prefix" >/dev/null
for f in bin/lapidora libexec/lapidora/lapidora share/applications/lapidora.desktop \
         share/metainfo/io.github.lapidora.metainfo.xml share/icons/hicolor/64x64/apps/lapidora.png \
         share/man/man6/lapidora.6.gz share/doc/lapidora/copyright share/lapidora/intro.ans share/lapidora/help.ran; do
  [ -e "$scratch/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
grep -q '^Categories=Game;LogicGame;$' "$scratch/prefix/share/applications/lapidora.desktop"
for option in --help --version; do
  (cd "$scratch" && XDG_DATA_HOME="$scratch/untouched" "$scratch/prefix/bin/lapidora" $option >/dev/null)
  [ ! -e "$scratch/untouched" ] || { echo "lapidora $option wrote into the data directory"; exit 1; }
done
games="$scratch/xdg/lapidora"
mkdir -p "$games"
printf 'my scores\r\n' > "$games/lapidora.scr"
printf 'old text\r\n' > "$games/help"
touch -d '2000-01-01' "$games/help"
cat > "$scratch/play.script" <<'SCRIPT'
wait 10
key SPACE
key x
wait-for 1 60 " ** Lapidora **"
key 9
wait 1
key x
wait 1
key x
SCRIPT
(cd "$scratch" && XDG_DATA_HOME="$scratch/xdg" "$scratch/prefix/bin/lapidora" --headless --script "$scratch/play.script")
for f in intro.ans bye.ans help help.ran dirdir; do
  [ -e "$games/$f" ] || { echo "missing in the data directory: $f"; exit 1; }
done
cmp -s "$games/help" "$scratch/prefix/share/lapidora/help" || { echo "help was not brought up to date"; exit 1; }
[ "$(cat "$games/lapidora.scr")" = "$(printf 'my scores\r')" ] || { echo "the player's scores were touched"; exit 1; }
mkdir "$scratch/here"
(cd "$scratch" && LAPIDORA_DIR="$scratch/here" "$scratch/prefix/bin/lapidora" --headless --script "$scratch/play.script")
[ -e "$scratch/here/dirdir" ] && [ -e "$scratch/here/help.ran" ] || { echo "LAPIDORA_DIR was not used"; exit 1; }
echo "1 passed, 0 failed"
