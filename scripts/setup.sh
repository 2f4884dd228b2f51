#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Tuftalon needs.
# Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev
  libjansson-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev libpng-dev libpugixml-dev
  liblz4-dev libxxhash-dev
  libcairo2-dev fonts-dejavu-core libmp3lame-dev
  openjdk-17-jdk-headless
  xvfb xauth
  libgl1-mesa-dri libegl-mesa0 libgles2   # Mesa's OpenGL and OpenGL ES 2 for the window tests
  python3
  dpkg-dev tcl  # scripts/fuzz.sh: SQLite and libpng built from Debian's sources
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
