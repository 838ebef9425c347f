#!/bin/bash
# The share of one core the windowed game takes over 10 s under Xvfb (its software OpenGL): on the
# title with nothing moving, then with the Back key's alert open; a screenshot of each to look at.
# usage: tools/idlecpu.sh BINARY DISPLAYNUMBER SHOTPREFIX [NAME=VALUE...]
#   e.g. tools/idlecpu.sh build/default/quindle 93 /tmp/idle QUINDLE_DRAW=naive
set -u
bin=$1; dpy=$2; shots=$3; shift 3
Xvfb :$dpy -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
sleep 1
data=$(mktemp -d)
env "$@" DISPLAY=:$dpy XDG_DATA_HOME=$data/data HOME=$data SDL_AUDIODRIVER=dummy "$bin" --window 960x640 >/dev/null 2>&1 &
gpid=$!
# The screenshots need ImageMagick's import; without it the figures are still measured.
shot() {
  if command -v import >/dev/null; then DISPLAY=:$dpy import -window root "$1"; else echo "(no screenshot: ImageMagick's import is not installed)"; fi
}
ticks() { awk '{print $14+$15}' /proc/$gpid/stat; }
hz=$(getconf CLK_TCK)
sleep 9
shot ${shots}_title.png
t0=$(ticks); sleep 10; t1=$(ticks)
echo "title: $(awk -v t=$((t1-t0)) -v hz=$hz 'BEGIN{printf "%.1f", t*10/hz}')% of a core"
wid=$(DISPLAY=:$dpy xdotool search --pid $gpid 2>/dev/null | head -1)
DISPLAY=:$dpy xdotool key --window $wid Escape
sleep 2
shot ${shots}_alert.png
t0=$(ticks); sleep 10; t1=$(ticks)
echo "alert open: $(awk -v t=$((t1-t0)) -v hz=$hz 'BEGIN{printf "%.1f", t*10/hz}')% of a core"
kill $gpid; wait $gpid 2>/dev/null
kill $xpid; wait $xpid 2>/dev/null
rm -rf $data
