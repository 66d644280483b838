#!/bin/sh
# The launcher brings the game's texts into the play directory without ever writing through what
# stands in a text's place: a link (to a file of the player's, to a folder, or dangling), a pipe,
# a hard link to another file, a folder, an old or a current file. The game must start in every
# case, nothing outside the play directory may change, and new texts take the player's umask.
# launcher_texts.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
data="$build/data"
# A program that only tells where it was started.
cat > "$scratch/program" <<'PROGRAM'
#!/bin/sh
pwd > "$LAPIDORA_TEST_RAN"
PROGRAM
chmod +x "$scratch/program"
failures=0 runs=0
fail() {
  echo "$1"
  failures=$((failures + 1))
}
launch() {  # play directory
  rm -f "$scratch/ran"
  LAPIDORA_DIR="$1" LAPIDORA_DATA="$data" LAPIDORA_PROGRAM="$scratch/program" LAPIDORA_TEST_RAN="$scratch/ran" \
    timeout 20 sh "$build/lapidora-launcher" > "$scratch/out" 2>&1
}
mkdir -p "$scratch/outside/folder"
printf 'my notes\n' > "$scratch/outside/notes"
printf 'my other notes\n' > "$scratch/outside/hard"
cp -Rp "$scratch/outside" "$scratch/outside.before"

plant() {  # play-directory kind
  case $2 in
    link-out) ln -s "$scratch/outside/notes" "$1/intro.ans" ;;
    link-folder) ln -s "$scratch/outside/folder" "$1/intro.ans" ;;
    dangling) ln -s "$scratch/outside/nowhere/notes" "$1/intro.ans" ;;
    fifo) mkfifo "$1/intro.ans" ;;
    hard) ln "$scratch/outside/hard" "$1/intro.ans" && touch -d '2000-01-01' "$scratch/outside/hard" ;;
    folder) mkdir "$1/intro.ans" ;;
    old) printf 'old intro\n' > "$1/intro.ans" && touch -d '2000-01-01' "$1/intro.ans" ;;
    current) printf 'the player made it\n' > "$1/intro.ans" && touch -d 'tomorrow' "$1/intro.ans" ;;
  esac
}
# What intro.ans must be afterwards: the game's text, still a folder, or the player's file.
after() {
  case $1 in
    folder) echo folder ;;
    current) echo kept ;;
    *) echo text ;;
  esac
}

for kind in link-out link-folder dangling fifo hard folder old current; do
  runs=$((runs + 1))
  play="$scratch/play-$kind"
  mkdir -p "$play"
  for f in bye.ans help help.ran; do cp -p "$data/$f" "$play/$f"; done
  plant "$play" "$kind"
  launch "$play" || fail "$kind: the launcher ended with status $?: $(cat "$scratch/out")"
  [ "$(cat "$scratch/ran" 2>/dev/null)" = "$play" ] || fail "$kind: the game was not started in the play directory"
  case $(after "$kind") in
    text) [ -f "$play/intro.ans" ] && [ ! -L "$play/intro.ans" ] && cmp -s "$play/intro.ans" "$data/intro.ans" ||
            fail "$kind: intro.ans is not the game's text" ;;
    folder) [ -d "$play/intro.ans" ] && [ ! -L "$play/intro.ans" ] || fail "$kind: the folder is gone"
            grep -q "cannot put intro.ans" "$scratch/out" || fail "$kind: the launcher did not say what it could not do" ;;
    kept) [ "$(cat "$play/intro.ans")" = "the player made it" ] || fail "$kind: a current intro.ans was replaced" ;;
  esac
  if ! diff -r "$scratch/outside" "$scratch/outside.before" > /dev/null || [ -e "$scratch/outside/nowhere" ]; then
    fail "$kind: something outside the play directory was written"
    rm -rf "$scratch/outside" && cp -Rp "$scratch/outside.before" "$scratch/outside"
  fi
  [ -z "$(find "$play" -name '.*.lapidora-*')" ] || fail "$kind: a temporary file was left: $(find "$play" -name '.*.lapidora-*')"
done

# The texts of a new play directory take the umask, as every file the game makes.
for mask in 077 022; do
  runs=$((runs + 1))
  play="$scratch/umask-$mask"
  (umask $mask && launch "$play") || fail "umask $mask: the launcher failed: $(cat "$scratch/out")"
  want=$(printf '%o' $((0666 & ~0$mask)))
  for f in intro.ans bye.ans help help.ran; do
    [ "$(stat -c %a "$play/$f")" = "$want" ] || fail "umask $mask: $f has mode $(stat -c %a "$play/$f"), not $want"
  done
done
echo "$((runs - failures)) passed, $failures failed"
[ "$failures" = 0 ]
