#!/usr/bin/env bash
# Installs the Debian packages that are missing, and only those: the game's for ./run, the
# game's and the tests' for ./test. Sourced by both.
set -euo pipefail

# Building and playing the game: the compiler, SDL and its companions (with the plugin that
# draws the window's title bar on Wayland, which apt only recommends), the drawing libraries the
# asset generator draws with, the fonts, and xdg-open for the links.
quindle_game_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libdecor-0-plugin-1-cairo
  libfontconfig-dev libharfbuzz-dev libcairo2-dev libpango1.0-dev libjpeg-dev zlib1g-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  fonts-dejavu-extra fonts-comic-neue fonts-comfortaa
  xdg-utils
)

# Testing it besides: the test frameworks, the real window's X server and window manager, the
# checkers of the installed desktop files and of the program's hardening (devscripts'
# hardening-check), clang for the fuzzers, and clang-format for the layout of the sources.
quindle_test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev xvfb xdotool openbox
  desktop-file-utils appstream devscripts
  clang libclang-rt-dev clang-format
)

# quindle_install_missing PACKAGE...
quindle_install_missing() {
  local missing=()
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "error: these packages are missing and sudo is not available: ${missing[*]}" >&2
      exit 1
    fi
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

quindle_jobs() {
  nproc 2>/dev/null || echo 4
}
