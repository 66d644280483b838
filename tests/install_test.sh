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
# Without HOME (and no other folder given) it says so in one line and ends; a relative
# XDG_DATA_HOME is ignored; a play folder named like an option is made and played in.
if (cd "$scratch" && env -u HOME -u LAPIDORA_DIR -u XDG_DATA_HOME "$scratch/prefix/bin/lapidora" --headless \
      --script "$scratch/play.script" 2> "$scratch/nohome.err"); then
  echo "without HOME the launcher played"; exit 1
fi
[ "$(wc -l < "$scratch/nohome.err")" = 1 ] && grep -q "HOME is not set" "$scratch/nohome.err" || {
  echo "without HOME: $(cat "$scratch/nohome.err")"; exit 1; }
[ ! -e /.local/share/lapidora ] || { echo "without HOME /.local/share/lapidora was made"; exit 1; }
(cd "$scratch" && HOME="$scratch/home" XDG_DATA_HOME="relative" "$scratch/prefix/bin/lapidora" --headless \
   --script "$scratch/play.script")
[ -e "$scratch/home/.local/share/lapidora/dirdir" ] && [ ! -e "$scratch/relative" ] || {
  echo "a relative XDG_DATA_HOME was used"; exit 1; }
(cd "$scratch" && LAPIDORA_DIR="-x" "$scratch/prefix/bin/lapidora" --headless --script "$scratch/play.script")
[ -e "$scratch/-x/dirdir" ] || { echo "a play folder named -x was not played in"; exit 1; }
echo "1 passed, 0 failed"
