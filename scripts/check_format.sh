#!/usr/bin/env bash
# Checks that every C++ file git knows is formatted in the committed .clang-format style
# (Debian's clang-format 14, which scripts/setup.sh installs). Lists the files that differ
# and fails; with --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
  echo "format: no clang-format (scripts/setup.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.h' '*.hpp' '*.c' '*.cpp')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
# One run over every file; each place that differs is reported as FILE:LINE:COL: error.
mapfile -t differ < <(clang-format --dry-run --Werror "${files[@]}" 2>&1 |
  sed -nE 's/^([^:]+):[0-9]+:[0-9]+: error: .*/\1/p' | sort -u)
if [ ${#differ[@]} -ne 0 ]; then
  printf 'format: %s differs from the committed style\n' "${differ[@]}" >&2
  echo "format: $(clang-format --version); scripts/check_format.sh --fix formats them" >&2
  exit 1
fi
echo "format: ${#files[@]} files in the committed style"
