#!/usr/bin/env bash
# Sets up, builds and runs every test. With --asan, the same under the sanitizers. With
# --strict, every warning in src/ (-Wall -Wextra -Wshadow -Wconversion) fails the build, as
# in CI.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=default
strict=OFF
for arg in "$@"; do
  case "$arg" in
    --asan) preset=asan ;;
    --strict) strict=ON ;;
    *) echo "usage: scripts/test.sh [--asan] [--strict]" >&2; exit 2 ;;
  esac
done
scripts/setup.sh
jobs=$(nproc)
cmake --preset "$preset" -DTUFT_WARNINGS_AS_ERRORS="$strict" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
ctest --preset "$preset" -j "$jobs"
