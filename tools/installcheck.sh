#!/usr/bin/env bash
# As a packager installs the game: `cmake --install` into a temporary prefix, the prefix moved
# elsewhere and the build tree's assets out of reach, then the installed game played headless
# to the title and into a puzzle. The launcher and the metadata must pass Debian's validators
# (desktop-file-utils, appstream). Usage: tools/installcheck.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: tools/installcheck.sh BUILD_DIR}" && pwd)
assets="$build/assets"
hidden="$build/assets.out-of-reach"
work=$(mktemp -d)
restore() {
  if [ -d "$hidden" ]; then mv "$hidden" "$assets"; fi
  rm -rf "$work"
}
trap restore EXIT
fail() {
  echo "error: the installed game: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
mv "$work/prefix" "$work/moved"
prefix="$work/moved"
if [ -d "$assets" ]; then mv "$assets" "$hidden"; fi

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
man --warnings -l "$prefix/share/man/man6/quindle.6" >/dev/null 2>"$work/man.log" || true
[ ! -s "$work/man.log" ] || fail "the manual page: $(cat "$work/man.log")"

game="$prefix/bin/quindle"
[ "$("$game" --version)" = "quindle $(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")" ] ||
  fail "--version says $("$game" --version)"
script="$work/puzzle.script"
printf '%s\n' 'wait 5600' 'expect-scene title' 'tap 100 160' 'wait 1200' 'expect-scene puzzle1' \
  >"$script"
out=$(env -u QUINDLE_ASSETS XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy \
  "$game" --headless --script "$script" 2>"$work/errors") || fail "the run failed: $(cat "$work/errors")"
grep -qx 'scene puzzle1' <<<"$out" || fail "it did not reach the puzzle: $out"
[ ! -s "$work/errors" ] || fail "it complained: $(cat "$work/errors")"

# Its own folder emptied, it says so and does not start, rather than use another.
mv "$prefix/share/quindle" "$work/kept"
mkdir "$prefix/share/quindle"
status=0
env -u QUINDLE_ASSETS XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy \
  "$game" --headless --script "$script" >/dev/null 2>"$work/errors" || status=$?
[ "$status" -eq 1 ] || fail "with its asset folder empty it exited with $status"
grep -q "asset folder $prefix/share/quindle is empty" "$work/errors" ||
  fail "with its asset folder empty it said: $(cat "$work/errors")"
echo "the installed game, moved to another prefix, played to a puzzle from its own assets"
