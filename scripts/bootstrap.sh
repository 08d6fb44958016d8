#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quadrant need.
# Installs only what is missing; safe to run again.
set -euo pipefail

# clang and its runtime libraries build the clang preset and the libFuzzer harnesses;
# valgrind counts instructions for the benchmark scripts; Xvfb and Mesa's software
# driver give the window tests a display; libasound2-dev lets the game hush ALSA.
packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libopenal-dev libasound2-dev libglm-dev libstb-dev
  fonts-dejavu-core nlohmann-json3-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-format clang libclang-rt-14-dev valgrind xvfb libgl1-mesa-dri
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "bootstrap: all packages present"
  exit 0
fi

echo "bootstrap: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  runner=()
elif command -v sudo >/dev/null 2>&1; then
  runner=(sudo)
else
  echo "bootstrap: need root to install packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${runner[@]}" apt-get update -qq
"${runner[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
