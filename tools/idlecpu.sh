#!/bin/bash
# The share of one core the game takes full screen on a desktop, as one table a desktop and size:
# the still title, a drag along the title's strip, a piece held and moved over the board of the
# first puzzle, the first puzzle's reward picture with nothing touched, the title and that puzzle
# crossfading in turn, and the title with the Back key's alert open. Each is measured over 10 s
# with the renderer the game chooses and with SDL's software renderer, each in a fresh game; the
# headless column is the same play without a window at the same size, CPU time over 60 s of its
# virtual clock. The desktops are an Xvfb of the size, and where weston is installed, weston on
# such an Xvfb (its X11 output drawn by pixman, so xdotool's pointer and keys reach the game
# through weston), the game on Wayland. A screenshot of each windowed run is kept to look at.
# usage: tools/idlecpu.sh BINARY DISPLAYNUMBER SHOTPREFIX [NAME=VALUE...]
#   e.g. tools/idlecpu.sh build/default/quindle 93 /tmp/idle QUINDLE_DRAW=naive
# IDLECPU_SIZES="960x640 1920x1080" measures only those sizes (the default: the common screens,
# 960x640 1280x800 1366x768 1920x1080 2560x1440 3840x2160 1920x1280); IDLECPU_DESKTOPS="x11"
# only that desktop (of: x11 wayland); IDLECPU_SCENES="piece reward" only those scenes (of: title
# strip piece reward crossfade alert).
set -u
bin=$1; dpy=$2; shots=$3; shift 3
extra=("$@")
seed=17
splash=5600  # ms until the title shows
hz=$(getconf CLK_TCK)
for tool in Xvfb xdotool; do
  command -v $tool >/dev/null || { echo "idlecpu.sh needs $tool (tools/setup.sh installs it)" >&2; exit 1; }
done
desktops=${IDLECPU_DESKTOPS:-x11 $(command -v weston >/dev/null && echo wayland)}
command -v import >/dev/null || echo "(no screenshots: ImageMagick's import is not installed)"

xpid=""; wpid=""; runtime=""
stop_desktop() {
  [ -n "$wpid" ] && { kill $wpid 2>/dev/null; wait $wpid 2>/dev/null; }
  [ -n "$xpid" ] && { kill $xpid 2>/dev/null; wait $xpid 2>/dev/null; }
  [ -n "$runtime" ] && rm -rf "$runtime"
  xpid=""; wpid=""; runtime=""
}
trap stop_desktop EXIT

# An Xvfb of the size on :dpy, and on it weston for the Wayland desktop; the environment that
# puts the game on that desktop goes into desk.
start_desktop() {  # DESKTOP WIDTH HEIGHT
  # Weston follows X's pointer by its moves from where it entered weston's window: a strip of
  # the screen below that window lets the pointer enter it.
  local below=0
  [ "$1" = wayland ] && below=8
  Xvfb :$dpy -screen 0 ${2}x$(($3 + below))x24 -nolisten tcp >/dev/null 2>&1 &
  xpid=$!
  sleep 1
  if ! kill -0 $xpid 2>/dev/null; then
    echo "idlecpu.sh: Xvfb cannot start on :$dpy (is that display in use?)" >&2
    exit 1
  fi
  desk=(DISPLAY=:$dpy)
  [ "$1" = wayland ] || return 0
  runtime=$(mktemp -d)
  DISPLAY=:$dpy XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --use-pixman \
    --width=$2 --height=$3 --socket=idlecpu --no-config --idle-time=0 >/dev/null 2>&1 &
  wpid=$!
  for _ in $(seq 50); do
    [ -S $runtime/idlecpu ] && break
    sleep 0.1
  done
  if [ ! -S $runtime/idlecpu ]; then
    echo "idlecpu.sh: weston does not start on :$dpy" >&2
    exit 1
  fi
  DISPLAY=:$dpy xdotool mousemove $(($2 / 2)) $(($3 + below / 2)) sleep 0.2 mousemove $(($2 / 2)) $(($3 / 2))
  sleep 1
  desk=(DISPLAY=:$dpy XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=idlecpu SDL_VIDEODRIVER=wayland)
}

# Where the game says a touch reaches an object, in content units: "X Y".
touchpoint() {  # NAME SCRIPTLINES...
  local name=$1; shift
  local data; data=$(mktemp -d)
  printf '%s\n' "$@" "objects $name" |
    XDG_DATA_HOME=$data/data HOME=$data "$bin" --headless --seed $seed --window ${width}x${height} --script - 2>/dev/null |
    awk -v n="$name" '$1 == "object" && $2 == n { print $5, $6 }'
  rm -rf $data
}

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
# Content units to the screen's pixels, letterboxed as the game lays them out: "X Y" lines.
to_pixels() {
  awk -v s=$scale -v ox=$offsetX -v oy=$offsetY '{ printf "%d %d\n", ox + $1 * s, oy + $2 * s }'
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

# xdotool's arguments that play the scene's lead-in and measured part on the screen, where the
# game lies full screen.
xdo_moves() {  # reads "X Y" lines of pixels: one move a frame
  awk '{ printf " mousemove %d %d sleep 0.033", $1, $2 }'
}
window_share() {  # SCENE ENVIRONMENT...
  local scene=$1; shift
  local data; data=$(mktemp -d)
  env "${extra[@]}" "$@" "${desk[@]}" XDG_DATA_HOME=$data/data HOME=$data SDL_AUDIODRIVER=dummy \
    "$bin" --seed $seed $(args_for $scene) >/dev/null 2>&1 &
  local gpid=$!
  sleep $(awk -v s=$splash 'BEGIN { print s / 1000 + 2.5 }')
  local x=(env DISPLAY=:$dpy xdotool) player=""
  case $scene in
    piece|reward) "${x[@]}" mousemove $pictureAt click 1; sleep 2.5 ;;
    alert) "${x[@]}" mousemove $alertAt key Escape; sleep 2 ;;
  esac
  case $scene in
    strip|piece)
      local warm; warm=$(warm_frames $scene)
      local moves; moves=$(${scene}_path $((warm + 330)) | to_pixels | xdo_moves)
      local first; first=$(${scene}_path 0 | to_pixels)
      # shellcheck disable=SC2086
      "${x[@]}" mousemove $first mousedown 1 $moves mouseup 1 &
      player=$!
      sleep $(awk -v w=$warm 'BEGIN { print 0.5 + w / 30 }') ;;
    crossfade)
      local cycle="mousemove $pictureAt click 1 sleep 1.6 key Escape sleep 1.6"
      # shellcheck disable=SC2086
      "${x[@]}" $cycle $cycle $cycle $cycle &
      player=$! ;;
  esac
  local t0 t1
  t0=$(awk '{ print $14 + $15 }' /proc/$gpid/stat); sleep 10; t1=$(awk '{ print $14 + $15 }' /proc/$gpid/stat)
  if command -v import >/dev/null; then
    DISPLAY=:$dpy import -window root "${shots}_${desktop}_${width}x${height}_${scene}_$label.png"
  fi
  [ -n "$player" ] && wait $player
  kill $gpid; wait $gpid 2>/dev/null
  rm -rf $data
  awk -v t=$((t1 - t0)) -v hz=$hz 'BEGIN { printf "%.1f", t * 10 / hz }'
}

scenes=${IDLECPU_SCENES:-title strip piece reward crossfade alert}
for size in ${IDLECPU_SIZES:-960x640 1280x800 1366x768 1920x1080 2560x1440 3840x2160 1920x1280}; do
  width=${size%x*}; height=${size#*x}
  read -r scale offsetX offsetY < <(awk -v w=$width -v h=$height 'BEGIN {
      s = w / 480 < h / 320 ? w / 480 : h / 320; print s, (w - 480 * s) / 2, (h - 320 * s) / 2 }')
  read -r pictureX pictureY < <(touchpoint picture1 "wait $splash")
  read -r pieceX pieceY < <(touchpoint piece1 "wait $splash" "tap $pictureX $pictureY" "wait 1500")
  if [ -z "${pieceX:-}" ] || [ "$pieceX" = "-" ]; then
    echo "idlecpu.sh: the headless game shows no first picture or piece to touch" >&2
    exit 1
  fi
  pictureAt=$(echo "$pictureX $pictureY" | to_pixels)
  alertAt=$(echo "10 10" | to_pixels)
  declare -A headless=()
  for scene in $scenes; do headless[$scene]=$(headless_share $scene); done
  for desktop in $desktops; do
    start_desktop $desktop $width $height
    echo
    printf '%-34s %9s %9s %9s\n' "% of a core, $desktop ${width}x${height}" headless default software
    for scene in $scenes; do
      case $scene in
        title) what="title, nothing moving" ;;
        strip) what="title, the strip dragged" ;;
        piece) what="puzzle 1, a piece dragged" ;;
        reward) what="puzzle 1's reward, nothing touched" ;;
        crossfade) what="title and puzzle 1 crossfading" ;;
        alert) what="title, the Back key's alert open" ;;
      esac
      label=default; d=$(window_share $scene)
      label=software; s=$(window_share $scene SDL_RENDER_DRIVER=software)
      printf '%-34s %9s %9s %9s\n' "$what" "${headless[$scene]}" "$d" "$s"
    done
    stop_desktop
  done
done
