#!/bin/sh
# Figures of the window program under Xvfb: start-up to the first frame, CPU at rest in the
# menu and in a game (10 s each), and peak memory. Needs xvfb, xdotool (Debian packages).
# window_metrics.sh [LAPIDORA]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
lapidora=${1:-$here/build/lapidora}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
cp "$here"/build/data/* "$work"/
Xvfb :97 -screen 0 1400x1050x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=:97
cd "$work"
LAPIDORA_REPORT_FIRST_FRAME=1 SDL_AUDIODRIVER=dummy "$lapidora" --no-mouse 2> log &
pid=$!
sleep 1
window=$(xdotool search --name Lapidora | head -n 1)
ticks() { awk '{print $14 + $15}' /proc/$pid/stat; }
hz=$(getconf CLK_TCK)
sleep 10
xdotool key --window "$window" space
sleep 1.5
xdotool key --window "$window" x
sleep 2
t0=$(ticks); sleep 10; t1=$(ticks)
echo "menu at rest: $(( (t1 - t0) * 1000 / hz / 10 )) ms of CPU a second"
xdotool key --window "$window" 3
sleep 0.5
xdotool type --window "$window" 183
xdotool key --window "$window" Return
sleep 3
t0=$(ticks); sleep 10; t1=$(ticks)
echo "game at rest: $(( (t1 - t0) * 1000 / hz / 10 )) ms of CPU a second"
grep VmHWM /proc/$pid/status
kill $pid
grep "first frame" log
