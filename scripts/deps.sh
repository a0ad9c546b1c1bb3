#!/usr/bin/env bash
# Installs the Debian packages a command needs when they are missing: as root, through sudo,
# or by printing the one apt-get line to run and stopping.
# Usage: source scripts/deps.sh; vorlanque_need_packages build|test
set -euo pipefail

VORLANQUE_BUILD_PACKAGES=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev libiso9660-dev)
VORLANQUE_TEST_PACKAGES=(libgtest-dev libbenchmark-dev libturbojpeg0-dev clang libclang-rt-14-dev
  clang-format ffmpeg graphviz desktop-file-utils file xorriso)

vorlanque_need_packages() {
  local wanted=("${VORLANQUE_BUILD_PACKAGES[@]}")
  if [[ "${1:-build}" == test ]]; then wanted+=("${VORLANQUE_TEST_PACKAGES[@]}"); fi
  local missing=()
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [[ ${#missing[@]} -eq 0 ]]; then return 0; fi
  local line="apt-get update && apt-get install -y ${missing[*]}"
  # The package manager's progress goes to a log file; the terminal gets one line.
  local log="${TMPDIR:-/tmp}/vorlanque-packages.log"
  local sudo=()
  if [[ $(id -u) -ne 0 ]] && command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=(sudo)
  fi
  if [[ $(id -u) -eq 0 || ${#sudo[@]} -gt 0 ]]; then
    echo "Installing ${#missing[@]} Debian packages for the ${1:-build} (${missing[*]}); details in $log"
    if ! { "${sudo[@]}" apt-get update -qq &&
      "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"; } \
      >>"$log" 2>&1; then
      echo "Installing the packages failed; see $log" >&2
      exit 1
    fi
  else
    echo "Some Debian packages are missing. Run this as root, then try again:" >&2
    echo "  $line" >&2
    exit 1
  fi
}
