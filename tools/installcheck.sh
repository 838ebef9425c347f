#!/usr/bin/env bash
# As packagers install the game. First the given build: `cmake --install` into a temporary
# prefix, the prefix moved elsewhere and the build tree's assets out of reach, then the
# installed game played headless to the title and into a puzzle; the launcher and the metadata
# must pass Debian's validators (desktop-file-utils, appstream).
# Then as a distribution builds a game: two plain configures (no build type) of the same
# sources copied to two folders, in Debian's layout for games (games/, share/games/), built side
# by side; their stripped programs must be the same bytes. One is staged with DESTDIR for /usr,
# the stage moved and played; its program must be hardened (hardening-check, devscripts) and
# carry no folder of the builds, the sources or the stage, and its manual page must name
# /usr/share/games/quindle.
# Usage: tools/installcheck.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: tools/installcheck.sh BUILD_DIR}" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
assets="$build/assets"
hidden="$build/assets.out-of-reach"
work=$(mktemp -d)
builders=()
restore() {
  # Each build is a process group of its own.
  for pid in "${builders[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
  wait
  show_assets
  rm -rf "$work"
}
trap restore EXIT
fail() {
  echo "error: the installed game: $*" >&2
  exit 1
}
hide_assets() { if [ -d "$assets" ]; then mv "$assets" "$hidden"; fi; }
show_assets() { if [ -d "$hidden" ]; then mv "$hidden" "$assets"; fi; }

# The distribution's builds take longest: they start first and build while the given build is
# checked. Compiled afresh, without ccache, so the compiler makes what is compared.
sources=("$work/one/quindle" "$work/second-tree/sources")
builds=()
for i in 0 1; do
  mkdir -p "${sources[$i]}"
  if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
      xargs -0 cp --parents -t "${sources[$i]}" 2>/dev/null) || true
  else
    tar -C "$root" --exclude=./build -cf - . | tar -C "${sources[$i]}" -xf -
  fi
  builds+=("${sources[$i]}/build")
done
jobs=$(($(nproc 2>/dev/null || echo 4) / 2))
[ "$jobs" -ge 1 ] || jobs=1
for i in 0 1; do
  env -u CMAKE_C_COMPILER_LAUNCHER -u CMAKE_CXX_COMPILER_LAUNCHER -u CMAKE_BUILD_TYPE \
    CCACHE_DISABLE=1 setsid bash -c 'cmake -S "$1" -B "$2" -G Ninja -DQUINDLE_BUILD_TESTS=OFF \
      -DQUINDLE_PREBUILT_ASSETS="$3" -DCMAKE_INSTALL_PREFIX=/usr \
      -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games &&
      cmake --build "$2" --target quindle -j "$4"' \
    build "${sources[$i]}" "${builds[$i]}" "$assets" "$jobs" >"$work/build$i.log" 2>&1 &
  builders+=($!)
done

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
prefix="$work/moved"
hide_assets

desktop=("$prefix"/share/applications/*.desktop)
[ ${#desktop[@]} -eq 1 ] && [ -f "${desktop[0]}" ] || fail "no single launcher in share/applications"
id=$(basename "${desktop[0]}" .desktop)
for file in bin/quindle share/quindle/manifest.txt share/metainfo/"$id".metainfo.xml \
    share/icons/hicolor/{48x48,64x64,128x128,256x256,512x512}/apps/"$id".png \
    share/icons/hicolor/scalable/apps/"$id".svg share/man/man6/quindle.6; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
grep -qx "Icon=$id" "${desktop[0]}" || fail "the launcher names another icon"
grep -qx "StartupWMClass=$id" "${desktop[0]}" || fail "the launcher names another window class"
desktop-file-validate "${desktop[0]}"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null ||
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
# man page_check FILE ASSETS: no warnings, and FILES names the folder it was installed with.
man_page_check() {
  man --warnings -l "$1" >/dev/null 2>"$work/man.log" || true
  [ ! -s "$work/man.log" ] || fail "the manual page: $(cat "$work/man.log")"
  grep -qxF ".I $2/" "$1" || fail "the manual page does not name $2: $(grep -A1 '^\.SH FILES' "$1")"
}
man_page_check "$prefix/share/man/man6/quindle.6" "$work/prefix/share/quindle"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
script="$work/puzzle.script"
printf '%s\n' 'wait 5600' 'expect-scene title' 'tap 100 160' 'wait 1200' 'expect-scene puzzle1' \
  >"$script"
# plays GAME: the installed game, to a puzzle from its own assets, without a complaint.
plays() {
  [ "$("$1" --version)" = "quindle $version" ] || fail "--version says $("$1" --version)"
  local out
  out=$(env -u QUINDLE_ASSETS XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy \
    "$1" --headless --script "$script" 2>"$work/errors") || fail "the run failed: $(cat "$work/errors")"
  grep -qx 'scene puzzle1' <<<"$out" || fail "it did not reach the puzzle: $out"
  [ ! -s "$work/errors" ] || fail "it complained: $(cat "$work/errors")"
}
game="$prefix/bin/quindle"
plays "$game"

# Its own folder emptied, it says so to a player and does not start, rather than use another.
mv "$prefix/share/quindle" "$work/kept"
mkdir "$prefix/share/quindle"
status=0
env -u QUINDLE_ASSETS XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy \
  "$game" --headless --script "$script" >/dev/null 2>"$work/errors" || status=$?
[ "$status" -eq 1 ] || fail "with its asset folder empty it exited with $status"
grep -q "asset folder $prefix/share/quindle is empty.*reinstall the game" "$work/errors" ||
  fail "with its asset folder empty it said: $(cat "$work/errors")"
! grep -q "\./run\|cmake" "$work/errors" ||
  fail "with its asset folder empty it spoke of building: $(cat "$work/errors")"
echo "the installed game, moved to another prefix, played to a puzzle from its own assets"

# The distribution's builds.
show_assets
for i in 0 1; do
  wait "${builders[$i]}" || { cat "$work/build$i.log" >&2; fail "the build in ${builds[$i]} failed"; }
done
builders=()
grep -qx 'CMAKE_BUILD_TYPE:STRING=RelWithDebInfo' "${builds[0]}/CMakeCache.txt" ||
  fail "a plain configure builds $(grep '^CMAKE_BUILD_TYPE:' "${builds[0]}/CMakeCache.txt")"
for i in 0 1; do strip -o "$work/stripped$i" "${builds[$i]}/quindle"; done
cmp -s "$work/stripped0" "$work/stripped1" ||
  fail "two builds of the same sources in ${builds[0]} and ${builds[1]} differ"
echo "two builds of the same sources in two folders made the same program"

DESTDIR="$work/stage" cmake --install "${builds[0]}" >/dev/null
mv "$work/stage" "$work/stage-moved"
stage="$work/stage-moved"
for file in usr/games/quindle usr/share/games/quindle/manifest.txt \
    usr/share/applications/"$id".desktop usr/share/metainfo/"$id".metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/"$id".svg usr/share/man/man6/quindle.6; do
  [ -f "$stage/$file" ] || fail "in the games layout $file is not installed"
done
man_page_check "$stage/usr/share/man/man6/quindle.6" /usr/share/games/quindle
hide_assets
plays "$stage/usr/games/quindle"
show_assets

# Hardened. The C library's start files of some systems (Debian 12's) carry no control-flow
# marking, so no program linked there has it, whatever its own code was compiled with: then
# that one check is left out, and our own code's marking is checked instead.
strip -o "$work/installed" "$stage/usr/games/quindle"
checks=()
if [ "$(uname -m)" = x86_64 ] &&
  ! readelf -n "$(cc -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK'; then
  checks+=(--nocfprotection)
  readelf -n "${builds[0]}"/src/CMakeFiles/quindle.dir/main.cpp.o | grep -q 'x86 feature: IBT, SHSTK' ||
    fail "the game's code is compiled without -fcf-protection"
fi
hardening-check "${checks[@]}" "$work/installed" >"$work/hardening.log" ||
  fail "not hardened: $(cat "$work/hardening.log")"
# carries_none_of PROGRAM FOLDER...: none of the folders in the stripped program.
carries_none_of() {
  strip -o "$work/stripped" "$1"
  local folder
  for folder in "${@:2}"; do
    ! strings -n 6 "$work/stripped" | grep -qF "$folder" || fail "$1 carries the folder $folder"
  done
}
carries_none_of "$stage/usr/games/quindle" "$root" "$build" "$work"
# Nor the given build's configure-time prefix, where that is not the system's own.
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
case "$configured" in /usr | /) configured=$root ;; esac
carries_none_of "$prefix/bin/quindle" "$root" "$build" "$configured"
echo "the games layout, staged and moved, played from /usr/share/games; hardened, no build folder in it"
