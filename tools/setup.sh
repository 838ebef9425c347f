#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing the game need, and only
# those that are missing. Sourced by ./run and ./test.
set -euo pipefail

quindle_packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev libharfbuzz-dev libcairo2-dev libpango1.0-dev
  libgtest-dev libgmock-dev libbenchmark-dev libjpeg-dev
  fonts-dejavu-core fonts-noto-core fonts-noto-cjk
  fonts-dejavu-extra fonts-comic-neue fonts-comfortaa
  libx11-dev xvfb xdotool
  clang libclang-rt-dev
)

quindle_install_missing() {
  local missing=()
  local p
  for p in "${quindle_packages[@]}"; do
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
