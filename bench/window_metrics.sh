#!/bin/sh
# Figures of the window program under Xvfb: start-up to the first frame, CPU (per cent of one
# core) in each waiting state for 10 s, also with a game controller plugged in (SDL's virtual one,
# the test instrument LAPIDORA_TEST_GAMEPAD), CPU while a foreground tune plays with keys waiting
# in the buffer, and peak memory, in the first window on a screen of the given size (1920x1080 by
# default: a window of 1280 x 960), with the window's options given as NAME=VALUE (crt=on: the CRT
# look), each waiting state for REST seconds (10 by default). Needs xvfb and xdotool (Debian
# packages).
# [REST=SECONDS] window_metrics.sh [LAPIDORA [SCREEN [OPTION=VALUE...]]]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
lapidora=$(realpath "${1:-$here/build/lapidora}")
screen=${2:-1920x1080}
[ $# -gt 2 ] && shift 2 || set --
rest=${REST:-10}
work=$(mktemp -d)
display=:97
trap 'kill $game $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$(dirname "$lapidora")"/data/* "$work"/
# The player's kept window options (fullscreen, scaling, size) are not this run's: only those given.
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME/lapidora"
for option in "$@"; do echo "$option" | sed 's/=/ = /'; done >"$XDG_CONFIG_HOME/lapidora/options.conf"
Xvfb $display -screen 0 "${screen}x24" >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
cd "$work"

ticks() { awk '{print $14 + $15}' /proc/$game/stat; }
hz=$(getconf CLK_TCK)
# cpu SECONDS LABEL: the share of one core the program used over that time
cpu() {
  t0=$(ticks); sleep "$1"; t1=$(ticks)
  awk -v ticks=$((t1 - t0)) -v hz="$hz" -v seconds="$1" -v label="$2" \
    'BEGIN { printf "%s: %.2f %% of a core (%d ticks in %d s)\n", label, ticks * 100 / hz / seconds, ticks, seconds }'
}
keys() { xdotool key --window "$window" "$@"; }
start() {  # start the program with the given options and go to the menu
  LAPIDORA_REPORT_FIRST_FRAME=1 SDL_AUDIODRIVER=dummy "$lapidora" "$@" 2>>log &
  game=$!
  sleep 1
  window=$(xdotool search --name Lapidora | head -n 1)
  echo "window $(xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p') on a $screen screen"
  sleep 10
  keys space
  sleep 1.5
  keys x
  sleep 2
}
game183() {
  keys 3
  sleep 0.5
  xdotool type --window "$window" 183
  keys Return
  sleep 3
}

start
cpu "$rest" "menu at rest"
game183
cpu "$rest" "game at rest (mouse, no cursor frame)"
keys Left
sleep 0.5
cpu "$rest" "cursor frame blinking"
keys F3
sleep 0.5
cpu "$rest" "F3 pause"
keys space
sleep 0.5
keys F6
sleep 0.5
cpu "$rest" "F6 match search blinking"
keys Return Return Return Return
sleep 1
keys Return
sleep 1
keys question
sleep 2
cpu "$rest" "hint blinking"
keys x
sleep 1
# The end-of-game tune plays in the foreground for 3.75 s; keys typed meanwhile wait in the buffer.
keys F10
sleep 0.2
keys a b c d e f
cpu 3 "foreground tune with keys waiting"
grep VmHWM /proc/$game/status
kill $game
wait $game || true

start
keys d
sleep 3
cpu "$rest" "demo running"
kill $game
wait $game || true

# A game controller plugged in: the program reads it once a frame.
export LAPIDORA_TEST_GAMEPAD=attach
start
/bin/kill -s RTMIN $game
sleep 1
cpu "$rest" "menu at rest, a game controller plugged in"
game183
cpu "$rest" "game at rest, a game controller plugged in"
kill $game
wait $game || true
unset LAPIDORA_TEST_GAMEPAD
grep "first frame" log
