#!/bin/bash
# The share of one core the game takes in a window under Xvfb, as one table: the still title, a
# drag along the title's strip, a piece held and moved over the board of the first puzzle, the
# first puzzle's reward picture with nothing touched, the title and that puzzle crossfading in
# turn, and the title with the Back key's alert open. Each is measured over 10 s with the
# renderer SDL is left to choose and with SDL's software renderer, each in a fresh game; the
# headless column is the same play without a window, CPU time over 60 s of its virtual clock.
# A screenshot of each windowed run is kept to look at.
# usage: tools/idlecpu.sh BINARY DISPLAYNUMBER SHOTPREFIX [NAME=VALUE...]
#   e.g. tools/idlecpu.sh build/default/quindle 93 /tmp/idle QUINDLE_DRAW=naive
# IDLECPU_SCALE=4 measures a window of 1920x1280 instead of 960x640; IDLECPU_SCENES="piece
# reward" measures only those (of: title strip piece reward crossfade alert).
set -u
bin=$1; dpy=$2; shots=$3; shift 3
extra=("$@")
units=${IDLECPU_SCALE:-2}  # pixels a content unit, no letterbox bars
width=$((480 * units)); height=$((320 * units))
seed=17
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "idlecpu.sh needs $tool (tools/setup.sh installs it)" >&2; exit 1; }
done
Xvfb :$dpy -screen 0 ${width}x${height}x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill $xpid 2>/dev/null; wait $xpid 2>/dev/null' EXIT
sleep 1
if ! kill -0 $xpid 2>/dev/null; then
  echo "idlecpu.sh: Xvfb cannot start on :$dpy (is that display in use?)" >&2
  exit 1
fi
hz=$(getconf CLK_TCK)
splash=5600  # ms until the title shows

# Where the game says a touch reaches an object, in content units: "X Y".
touchpoint() {  # NAME SCRIPTLINES...
  local name=$1; shift
  local data; data=$(mktemp -d)
  printf '%s\n' "$@" "objects $name" |
    XDG_DATA_HOME=$data/data HOME=$data "$bin" --headless --seed $seed --window ${width}x${height} --script - 2>/dev/null |
    awk -v n="$name" '$1 == "object" && $2 == n { print $5, $6 }'
  rm -rf $data
}
read -r pictureX pictureY < <(touchpoint picture1 "wait $splash")
read -r pieceX pieceY < <(touchpoint piece1 "wait $splash" "tap $pictureX $pictureY" "wait 1500")
if [ -z "${pieceX:-}" ] || [ "$pieceX" = "-" ]; then
  echo "idlecpu.sh: the headless game shows no first picture or piece to touch" >&2
  exit 1
fi
pictureAt=$(awk -v u=$units -v x=$pictureX -v y=$pictureY 'BEGIN { printf "%d %d", x * u, y * u }')

# A held stroke as points, one a frame (content units): "X Y" lines. The piece goes out of the
# tray and once round before it is measured, headless and in the window alike: the first frames
# of a drag cost more than the rest, and the window measures 10 s where headless measures 60.
warm_frames() {  # SCENE
  case $1 in piece) echo 120 ;; *) echo 0 ;; esac
}
strip_path() {  # FRAMES: to and fro along the strip, two seconds each way and back
  awk -v n=$1 'BEGIN { for (i = 0; i <= n; i++) { f = (i % 120) / 60; if (f > 1) f = 2 - f; printf "%.1f 161\n", 380 - 280 * f } }'
}
piece_path() {  # FRAMES: out of the tray, then round and round over the board
  awk -v n=$1 -v x=$pieceX -v y=$pieceY 'BEGIN { for (i = 0; i <= n; i++) {
      if (i < 30) { printf "%.1f %.1f\n", x + (200 - x) * i / 30, y + (160 - y) * i / 30; continue }
      a = (i - 30) * 6.2831853 / 90; printf "%.1f %.1f\n", 270 - 70 * cos(a), 160 - 70 * sin(a) } }'
}

# The same play headless and in the window. Each scene is: what leads to it (script lines), then
# what goes on while it is measured.
lead_in() {  # SCENE
  case $1 in
    title|strip|crossfade|alert) echo "wait $splash" ;;
    piece|reward) printf 'wait %s\ntap %s %s\nwait 2500\n' $splash $pictureX $pictureY ;;
  esac
}
during_headless() {  # SCENE MS
  local frames=$(($2 * 30 / 1000 + $(warm_frames $1)))
  case $1 in
    title|reward|alert) echo "wait $2" ;;
    strip|piece) ${1}_path $frames | awk 'NR == 1 { print "down", $1, $2; next } { print "move", $1, $2; print "frames 1" }' ;;
    crossfade) for ((t = 0; t < $2; t += 3200)); do printf 'tap %s %s\nwait 1600\nkey back\nwait 1600\n' $pictureX $pictureY; done ;;
  esac
}
args_for() {  # SCENE
  case $1 in reward) echo "--dev startsolved" ;; esac
}

# CPU seconds of a headless run of the scene's lead-in, then MS of the scene.
headless_seconds() {  # SCENE MS
  local data; data=$(mktemp -d)
  local TIMEFORMAT='%U %S'
  { time { { lead_in $1; [ "$1" = alert ] && echo "key back"; during_headless $1 $2; } |
      env "${extra[@]}" XDG_DATA_HOME=$data/data HOME=$data "$bin" --headless --seed $seed \
        --window ${width}x${height} $(args_for $1) --script - >/dev/null 2>&1; }; } 2>&1 |
    awk '{ print $1 + $2 }'
  rm -rf $data
}
headless_share() {  # SCENE: the cost of 60 s of the scene at 30 frames a second
  local base full
  base=$(headless_seconds $1 0); full=$(headless_seconds $1 60000)
  awk -v a=$base -v b=$full 'BEGIN { d = (b - a) / 60 * 100; printf "%.1f", d < 0 ? 0 : d }'
}

# xdotool's arguments that play the scene's lead-in and measured part in the window.
xdo_moves() {  # awk reads "X Y" lines: one move a frame
  awk -v u=$units -v w=$1 '{ printf " mousemove --window %s %d %d sleep 0.033", w, $1 * u, $2 * u }'
}
window_share() {  # SCENE ENVIRONMENT...
  local scene=$1; shift
  local data; data=$(mktemp -d)
  env "${extra[@]}" "$@" DISPLAY=:$dpy XDG_DATA_HOME=$data/data HOME=$data SDL_AUDIODRIVER=dummy \
    "$bin" --seed $seed --window ${width}x${height} $(args_for $scene) >/dev/null 2>&1 &
  local gpid=$! wid=""
  for _ in $(seq 50); do
    wid=$(DISPLAY=:$dpy xdotool search --pid $gpid 2>/dev/null | tail -1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  sleep $(awk -v s=$splash 'BEGIN { print s / 1000 + 1.5 }')
  local x=(env DISPLAY=:$dpy xdotool) player=""
  case $scene in
    piece|reward) "${x[@]}" mousemove --window $wid $pictureAt click 1; sleep 2.5 ;;
    alert) "${x[@]}" mousemove --window $wid 10 10 key Escape; sleep 2 ;;
  esac
  case $scene in
    strip|piece)
      local warm; warm=$(warm_frames $scene)
      local moves; moves=$(${scene}_path $((warm + 330)) | xdo_moves $wid)
      local first; first=$(${scene}_path 0 | awk -v u=$units '{ print $1 * u, $2 * u }')
      # shellcheck disable=SC2086
      "${x[@]}" mousemove --window $wid $first mousedown 1 $moves mouseup 1 &
      player=$!
      sleep $(awk -v w=$warm 'BEGIN { print 0.5 + w / 30 }') ;;
    crossfade)
      local cycle="mousemove --window $wid $pictureAt click 1 sleep 1.6 key Escape sleep 1.6"
      # shellcheck disable=SC2086
      "${x[@]}" $cycle $cycle $cycle $cycle &
      player=$! ;;
  esac
  local t0 t1
  t0=$(awk '{ print $14 + $15 }' /proc/$gpid/stat); sleep 10; t1=$(awk '{ print $14 + $15 }' /proc/$gpid/stat)
  if command -v import >/dev/null; then DISPLAY=:$dpy import -window root "${shots}_${scene}_$label.png"; fi
  [ -n "$player" ] && wait $player
  kill $gpid; wait $gpid 2>/dev/null
  rm -rf $data
  awk -v t=$((t1 - t0)) -v hz=$hz 'BEGIN { printf "%.1f", t * 10 / hz }'
}

command -v import >/dev/null || echo "(no screenshots: ImageMagick's import is not installed)"
printf '%-34s %9s %9s %9s\n' "% of a core, ${width}x${height}" headless default software
for scene in ${IDLECPU_SCENES:-title strip piece reward crossfade alert}; do
  case $scene in
    title) what="title, nothing moving" ;;
    strip) what="title, the strip dragged" ;;
    piece) what="puzzle 1, a piece dragged" ;;
    reward) what="puzzle 1's reward, nothing touched" ;;
    crossfade) what="title and puzzle 1 crossfading" ;;
    alert) what="title, the Back key's alert open" ;;
  esac
  h=$(headless_share $scene)
  label=default; d=$(window_share $scene)
  label=software; s=$(window_share $scene SDL_RENDER_DRIVER=software)
  printf '%-34s %9s %9s %9s\n' "$what" "$h" "$d" "$s"
done
