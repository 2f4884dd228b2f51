#!/usr/bin/env bash
# Builds the whole tree for arm64 with Debian's cross compilers and runs every test under
# qemu. The data files are the native build's (build/assets), made first if need be. As in
# CI's native build, a warning in src/ fails the build: the phone's compiler sees this code.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/setup-arm64.sh
jobs=$(nproc)
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs" --target tuft_assets tuft_screens tuft_packed_pictures
cmake --preset arm64 -DTUFT_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build --preset arm64 -j "$jobs"
ctest --preset arm64 -j "$jobs"
