#!/usr/bin/env bash
# Installs what the arm64 cross build and its tests under qemu need, on top of scripts/setup.sh:
# Debian's aarch64 cross compilers, qemu's user-mode emulator, and the arm64 copy of every
# library the game, its tools and its tests link. Safe to run again: it installs only what is
# missing and registers qemu with the kernel only when nothing runs arm64 programs yet.
set -euo pipefail
cd "$(dirname "$0")/.."

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
# Other builds on the machine may be running apt too: wait for them instead of failing.
apt_get=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq)

host_packages=(crossbuild-essential-arm64 qemu-user-static)
# The arm64 copies of scripts/setup.sh's libraries. SDL2_mixer's arm64 copy installs only
# when JACK's arm64 packages are named with it.
arm64_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libjack-dev libjack0
  libjansson-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev libpng-dev libpugixml-dev
  liblz4-dev libxxhash-dev
  libcairo2-dev libmp3lame-dev
  openjdk-17-jdk-headless
)

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "setup-arm64: adding the arm64 architecture"
  $sudo dpkg --add-architecture arm64
  "${apt_get[@]}" update
fi

missing=()
for p in "${host_packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${arm64_packages[@]}"; do installed "$p:arm64" || missing+=("$p:arm64"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup-arm64: installing ${missing[*]}"
  "${apt_get[@]}" update
  # An arm64 library must be the very version of its amd64 copy, so this may upgrade amd64
  # packages: name the amd64 copies of scripts/setup.sh's libraries too, so apt moves both.
  amd64_too=()
  for p in "${arm64_packages[@]}"; do installed "$p" && amd64_too+=("$p"); done
  "${apt_get[@]}" install --no-install-recommends "${missing[@]}" "${amd64_too[@]}"
fi

# Tests start the built arm64 game binary themselves (and xvfb-run starts arm64 test
# programs), so the kernel must hand arm64 programs to qemu. Machines with systemd or
# binfmt-support do that when qemu-user-static is installed; containers often do not.
binfmt=/proc/sys/fs/binfmt_misc
if [ ! -e "$binfmt/register" ]; then
  $sudo mount -t binfmt_misc binfmt_misc "$binfmt" || true
fi
if [ -e "$binfmt/register" ] && [ ! -e "$binfmt/qemu-aarch64" ]; then
  conf=/usr/lib/binfmt.d/qemu-aarch64.conf
  [ -e "$conf" ] || conf=/usr/lib/binfmt.d/qemu-aarch64-static.conf
  if [ -e "$conf" ]; then
    echo "setup-arm64: registering qemu-aarch64 with binfmt_misc"
    grep -v '^#' "$conf" | $sudo tee "$binfmt/register" >/dev/null
  fi
fi
if [ ! -e "$binfmt/qemu-aarch64" ]; then
  echo "setup-arm64: qemu-aarch64 is not registered with binfmt_misc;" \
       "tests that start arm64 programs themselves will fail" >&2
  exit 1
fi
echo "setup-arm64: ready"
