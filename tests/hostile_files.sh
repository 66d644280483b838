#!/bin/sh
# Every file the game reads or writes, replaced by something that is no plain file of its own: a
# folder, a pipe, a link to /dev/zero, a link to /proc/self/mem (a disk that fails to read), a
# dangling link, a link to a file outside the play directory, an unreadable file, a file of
# 100 MB; and the whole play directory read-only or on a full disk. For each, the game is played where it uses that file. Each run must end by itself
# (the runner bounds it in real time; the scripts bound it in virtual time), without a crash,
# without writing outside the play directory, and leaving the file it met as it was.
# hostile_files.sh LAPIDORA DATA_DIR WORK_DIR
set -u
lapidora=$(realpath "$1") data=$(realpath "$2") work=$3
rm -rf "$work" && mkdir -p "$work" || exit 1
work=$(cd "$work" && pwd)
failures=0 runs=0
mounted=""
cleanup() { for m in $mounted; do umount "$m" 2>/dev/null; done; }
trap cleanup EXIT

menu='wait 10
key SPACE
key x
wait 3'
game='key 3
type 183
key ENTER
wait 3'
score="$game
key F10
wait 10
type ann
key ENTER
wait 5
key SPACE
wait 3"

script_for() {  # role
  case $1 in
    intro.ans) printf '%s\n' "$menu" ;;
    bye.ans) printf '%s\nkey 9\nwait 3\nkey x\nwait 3\nkey x\n' "$menu" ;;
    help) printf '%s\n%s\nkey H\nwait 2\nkey x\n' "$menu" "$game" ;;
    help.ran) printf '%s\nkey 7\nwait 2\nkey PGDN\nkey ESC\nwait 2\n' "$menu" ;;
    printer) printf '%s\nkey 7\nwait 2\nkey P\nwait 5\nkey ESC\nwait 2\n' "$menu" ;;
    saved.lpd) printf '%s\nkey 6\nwait 1\ntype saved\nkey ENTER\nwait 30\n%s\nkey F4\nwait 1\ntype saved\nkey ENTER\nwait 30\n' "$menu" "$game" ;;
    settings.lp1) printf '%s\nkey L\nwait 1\nkey 1\nwait 30\nkey S\nwait 1\nkey 1\nwait 30\n' "$menu" ;;
    lapidora.scr) printf '%s\nkey 8\nwait 2\nkey SPACE\nwait 2\nkey SPACE\nwait 2\n%s\n' "$menu" "$score" ;;
    next) printf '%s\nkey 3\nwait 1\ntype N\nkey ENTER\nwait 30\nkey F9 M\nwait 3\n%s\n' "$menu" "$score" ;;
    games) printf '%s\n%s\n' "$menu" "$score" ;;
    dirdir) printf '%s\nkey 5\nwait 2\nkey ENTER\nwait 2\nkey ENTER\nwait 2\n' "$menu" ;;
    lapidora.kept) printf '%s\nkey C\nwait 2\nkey 3\nwait 1\nkey Y\nwait 1\n%s\nkey F10\nwait 10\nkey ENTER\nwait 5\n' "$menu" "$game" ;;
  esac
}
file_of() {  # role: the file's name in the play directory
  case $1 in
    printer) echo lapidora.prn ;;
    *) echo "$1" ;;
  esac
}

prepare() {  # dir: a play directory with the data files and one file of every kind the game keeps
  mkdir -p "$1"
  cp "$data"/* "$1"/
  printf 'Name          Date        Zavevo    Takeback   Game No.           Score\r\n' > "$1/lapidora.scr"
  printf '%s\r\n' '------------------------------------------------------------------------' >> "$1/lapidora.scr"
  printf 'MAX           12-24-2026     0          0         1                 500\r\n' >> "$1/lapidora.scr"
  printf ' 7 \r\n' > "$1/next"
  printf ' 7 \r\n' > "$1/games"
  printf ' 3 \r\n' > "$1/settings.lp1"
}

plant() {  # dir file kind: puts the hostile object in the file's place
  rm -rf "${1:?}/$2"
  case $3 in
    folder) mkdir "$1/$2" ;;
    fifo) mkfifo "$1/$2" ;;
    zero) ln -s /dev/zero "$1/$2" ;;
    mem) ln -s /proc/self/mem "$1/$2" ;;  # a disk that fails to read
    dangling) ln -s "$1/nothing-there" "$1/$2" ;;
    outside) ln -s "$work/outside/victim" "$1/$2" ;;
    unreadable) printf 'secret\r\n' > "$1/$2"; chmod 000 "$1/$2" ;;
    huge) truncate -s 100M "$1/$2" ;;
  esac
}

check_run() {  # label dir status
  runs=$((runs + 1))
  if [ "$3" -ge 124 ]; then
    echo "$1: the run ended with status $3 (a hang or a crash)"
    failures=$((failures + 1))
  fi
  if ! cmp -s "$work/outside/victim" "$work/victim.copy" || [ "$(ls -A "$work/outside")" != victim ]; then
    echo "$1: something was written outside the play directory"
    failures=$((failures + 1))
    cp "$work/victim.copy" "$work/outside/victim"
  fi
}

mkdir -p "$work/outside"
printf 'not the game'"'"'s\r\n' > "$work/outside/victim"
cp "$work/outside/victim" "$work/victim.copy"

for role in intro.ans bye.ans help help.ran printer saved.lpd settings.lp1 lapidora.scr next games dirdir lapidora.kept; do
  file=$(file_of "$role")
  for kind in folder fifo zero mem dangling outside unreadable huge; do
    dir="$work/$role-$kind"
    prepare "$dir"
    plant "$dir" "$file" "$kind"
    before=$(ls -ld --time-style=+%s "$dir/$file" 2>/dev/null | awk '{print $1, $5}')
    script_for "$role" > "$work/$role-$kind.script"
    (cd "$dir" && timeout 60 "$lapidora" --headless --no-mouse --script "$work/$role-$kind.script" \
       >/dev/null 2>&1 </dev/null)
    check_run "$role as $kind" "$dir" $?
    # A file of its own that the game may replace (the pipe, the link, the large file) is either
    # as it was or a whole new file; a folder stays a folder. The printer's file is appended to.
    if [ "$kind" = folder ] && [ ! -d "$dir/$file" ]; then
      echo "$role as $kind: the folder is gone"
      failures=$((failures + 1))
    fi
    if [ "$kind" = huge ] && [ "$role" != printer ] && [ -e "$dir/$file" ] && [ "$(stat -c %s "$dir/$file")" -ge 104857600 ] &&
       [ "$(ls -ld --time-style=+%s "$dir/$file" | awk '{print $1, $5}')" != "$before" ]; then
      echo "$role as $kind: the large file was changed in place"
      failures=$((failures + 1))
    fi
    chmod -R u+rwX "$dir" 2>/dev/null
    rm -rf "$dir"
  done
done

# The whole play directory read-only, then on a full disk (when this machine lets the test mount).
for kind in read-only full-disk; do
  dir="$work/$kind"
  mkdir -p "$dir"
  case $kind in
    read-only)
      prepare "$dir"
      if mount --bind "$dir" "$dir" 2>/dev/null && mount -o remount,ro,bind "$dir" 2>/dev/null; then
        mounted="$mounted $dir"
      else
        chmod -R a-w "$dir"
      fi ;;
    full-disk)
      if ! mount -t tmpfs -o size=256k tmpfs "$dir" 2>/dev/null; then continue; fi
      mounted="$mounted $dir"
      prepare "$dir"
      dd if=/dev/zero of="$dir/filler" bs=4k 2>/dev/null ;;
  esac
  for role in intro.ans saved.lpd settings.lp1 lapidora.scr next printer; do
    cp -p "$dir/lapidora.scr" "$work/scores.before" 2>/dev/null
    script_for "$role" > "$work/$kind-$role.script"
    (cd "$dir" && timeout 60 "$lapidora" --headless --no-mouse --script "$work/$kind-$role.script" \
       >/dev/null 2>&1 </dev/null)
    check_run "$role in a $kind directory" "$dir" $?
    if ! cmp -s "$dir/lapidora.scr" "$work/scores.before"; then
      echo "$role in a $kind directory: the score file is not whole"
      failures=$((failures + 1))
    fi
  done
done

# A save is synced to the disk with its folder: after the rename over the old file, the folder
# itself is synced, so a power cut cannot undo the save that was reported.
dir="$work/synced"
prepare "$dir"
script_for saved.lpd > "$work/synced.script"
(cd "$dir" && strace -f -qq -e trace=openat,rename,renameat,renameat2,fsync -o "$work/synced.trace" \
   "$lapidora" --headless --no-mouse --script "$work/synced.script" >/dev/null 2>&1 </dev/null)
if ! awk '/rename.*"\.\/saved\.lpd"/ { renamed = 1; next }
          renamed && /openat\(AT_FDCWD, "\.", O_RDONLY.*O_DIRECTORY/ { match($0, /= [0-9]+/); fd = substr($0, RSTART + 2, RLENGTH - 2); next }
          renamed && fd != "" && $0 ~ "fsync\\(" fd "\\)" { found = 1 }
          END { exit !found }' "$work/synced.trace"; then
  echo "a save does not sync its folder after the rename"
  failures=$((failures + 1))
fi

# A score file the player made read-only keeps its bytes and its mode.
dir="$work/read-only-scores"
prepare "$dir"
chmod 444 "$dir/lapidora.scr"
cp -p "$dir/lapidora.scr" "$work/scores.before"
printf '%s\n%s\n' "$menu" "$score" > "$work/read-only-scores.script"
(cd "$dir" && timeout 60 "$lapidora" --headless --no-mouse --script "$work/read-only-scores.script" >/dev/null 2>&1 </dev/null)
check_run "a read-only score file" "$dir" $?
if ! cmp -s "$dir/lapidora.scr" "$work/scores.before" || [ "$(stat -c %a "$dir/lapidora.scr")" != 444 ]; then
  echo "a read-only score file was replaced"
  failures=$((failures + 1))
fi

# "--solve N --out FILE" writes a regular file of its own or nothing: a folder, a pipe or a device
# node in its place is refused (error 75, status 1) and stays; a link is replaced, never followed.
for kind in folder fifo device outside dangling; do
  dir="$work/out-$kind"
  mkdir -p "$dir"
  case $kind in
    device) mknod "$dir/best.lpd" c 1 3 2>/dev/null || { rm -rf "$dir"; continue; } ;;
    *) plant "$dir" best.lpd "$kind" ;;
  esac
  before=$(stat -c %F "$dir/best.lpd")
  (cd "$dir" && timeout 60 "$lapidora" --solve 1 --time 0.1 --out best.lpd > out.txt 2> err.txt)
  status=$?
  check_run "--out at a $kind" "$dir" $status
  case $kind in
    folder|fifo|device)
      if [ "$status" != 1 ] || ! grep -q "(error 75)" "$dir/err.txt" || [ "$(stat -c %F "$dir/best.lpd")" != "$before" ]; then
        echo "--out at a $kind: status $status, $(cat "$dir/err.txt"), now a $(stat -c %F "$dir/best.lpd")"
        failures=$((failures + 1))
      fi ;;
    *)
      if [ "$status" != 0 ] || [ -L "$dir/best.lpd" ] || [ "$(wc -l < "$dir/best.lpd")" != 223 ]; then
        echo "--out at a $kind link: status $status, the link not replaced by the saved game"
        failures=$((failures + 1))
      fi ;;
  esac
  rm -rf "$dir"
done

# Scripts beyond the headless machine's limits: a wait of more than a day or a typed line of more
# than 1 MB is a script error (status 2). 200,000 typed keys and their tones leave memory flat:
# the sound log keeps its latest 100,000 tones and the speaker only the tones still to sound.
long_type=$(head -c 1048577 /dev/zero | tr '\0' x)
for line in "wait 86401" "wait 999999999" "wait-for 1 1 x 86401" "type $long_type"; do
  runs=$((runs + 1))
  printf '%s\n' "$line" > "$work/limit.script"
  "$lapidora" --headless --script "$work/limit.script" > /dev/null 2> "$work/limit.err"
  status=$?
  if [ "$status" != 2 ] || ! grep -q "at most" "$work/limit.err"; then
    echo "the script line \"$(echo "$line" | cut -c 1-30)\": status $status, $(cat "$work/limit.err"), expected a script error"
    failures=$((failures + 1))
  fi
done
runs=$((runs + 1))
dir="$work/typing"
prepare "$dir"
printf '%s\ntype %s\nmemory-log memory.txt\ntype %s\nmemory-log memory.txt\n' "$menu" \
  "$(head -c 1000 /dev/zero | tr '\0' x)" "$(head -c 200000 /dev/zero | tr '\0' x)" > "$work/typing.script"
# Memory that AddressSanitizer holds back to catch late uses would look like growth.
(cd "$dir" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0" \
   timeout 300 "$lapidora" --headless --no-mouse --script "$work/typing.script" >/dev/null 2>&1 </dev/null)
check_run "200,000 typed keys" "$dir" $?
first=$(head -n 1 "$dir/memory.txt" | awk '{print $2}')
last=$(tail -n 1 "$dir/memory.txt" | awk '{print $2}')
if [ "$(wc -l < "$dir/memory.txt")" != 2 ] || [ "$last" -gt $((first + 16384)) ]; then
  echo "200,000 typed keys: resident $first kB before, $last kB after"
  failures=$((failures + 1))
fi
rm -rf "$dir"

# A script that is a folder is reported, not read.
runs=$((runs + 1))
"$lapidora" --headless --script "$work" >/dev/null 2>&1
status=$?
if [ "$status" != 2 ]; then
  echo "a folder given as the script: status $status, expected 2"
  failures=$((failures + 1))
fi

echo "$((runs - failures)) passed, $failures failed"
[ "$failures" = 0 ]
