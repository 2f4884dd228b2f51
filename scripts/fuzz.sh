#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset: clang, AddressSanitizer, UBSan) and runs each
# for a bounded time, several at once. Exits non-zero when any target finds a crash, a hang
# or a broken property; the input that did it is kept in build-fuzz/findings/.
#
#   scripts/fuzz.sh                    every target for 30 s
#   scripts/fuzz.sh --seconds 600      longer runs, on demand
#   scripts/fuzz.sh --jobs 2 png store only some targets, two at a time
#   scripts/fuzz.sh --seed 1           the same mutations on every run (CI), for a gate
#                                      that does not turn red by luck
#
# Each target starts from its committed seeds (fuzz/<target>/seeds, never written to) and
# the corpus earlier runs grew in build-fuzz/corpus/<target>. SQLite and libpng are built
# instrumented from Debian's sources of the installed versions (fuzz/get_sources.sh, once per
# build folder); where those cannot be had, the targets link the system's libraries and the
# run says so.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=30
jobs=$(nproc)
seed=0
wanted=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) wanted+=("$1"); shift ;;
  esac
done
if ! [[ "$seconds" =~ ^[1-9][0-9]*$ && "$jobs" =~ ^[1-9][0-9]*$ && "$seed" =~ ^[0-9]+$ ]]; then
  echo "fuzz.sh: --seconds and --jobs take a whole number above 0, --seed a whole number (0: a new one each run)" >&2
  exit 2
fi

# folder under fuzz/, executable, longest input in bytes
targets=(
  "bridge     fuzz_bridge_inbound  4096"
  "promotion  fuzz_promotion_feed  8192"
  "scenefile  fuzz_scene_file      16384"
  "particles  fuzz_particle_file   8192"
  "png        fuzz_png_decode      65536"
  "store      fuzz_settings_db     65536"
  "script     fuzz_script          4096"
)

scripts/setup.sh
out=build-fuzz
if ! fuzz/get_sources.sh "$out/sources"; then
  echo "fuzz: WARNING: no sources of SQLite and libpng; the settings and PNG targets fuzz the" \
       "system's uninstrumented libraries and see little of them" >&2
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target tuft_fuzz -j "$(nproc)"

mkdir -p "$out/logs" "$out/findings"
# The targets' scratch files (the settings database and its log) in memory where there is a
# RAM-backed folder: the disk's own speed is not what they test.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR
  TMPDIR=$(mktemp -d /dev/shm/tuftalon-fuzz-XXXXXX)
  trap 'rm -rf "$TMPDIR"' EXIT
fi

run_one() {
  local dir="$1" exe="$2" max_len="$3"
  local corpus="$out/corpus/$dir" findings="$out/findings/$dir"
  mkdir -p "$corpus" "$findings"
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len"
              -close_fd_mask=2 -print_final_stats=1 -artifact_prefix="$findings/" -seed="$seed")
  if [ -f "fuzz/$dir/$dir.dict" ]; then args+=(-dict="fuzz/$dir/$dir.dict"); fi
  local rc=0
  "$out/fuzz/$dir/$exe" "${args[@]}" "$corpus" "fuzz/$dir/seeds" >"$out/logs/$dir.log" 2>&1 || rc=$?
  echo "$rc" >"$out/logs/$dir.rc"
}

selected=()
for t in "${targets[@]}"; do
  read -r dir exe max_len <<<"$t"
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " =~ " $dir " ]]; then continue; fi
  selected+=("$dir")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "fuzz: $dir for ${seconds}s"
  rm -f "$out/logs/$dir.rc"
  run_one "$dir" "$exe" "$max_len" &
done
if [ ${#selected[@]} -eq 0 ]; then
  echo "fuzz.sh: no such target: ${wanted[*]}" >&2
  exit 2
fi

wait
failed=()
for dir in "${selected[@]}"; do
  if [ "$(cat "$out/logs/$dir.rc" 2>/dev/null || echo 1)" = 0 ]; then
    stats=$(grep -E '^#[0-9]+.*DONE' "$out/logs/$dir.log" | tail -n 1 || true)
    echo "fuzz: $dir ok ${stats#*DONE}"
  else
    failed+=("$dir")
    echo "fuzz: $dir FAILED (log $out/logs/$dir.log, input in $out/findings/$dir/)"
    tail -n 40 "$out/logs/$dir.log"
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}"
  exit 1
fi
echo "fuzz: all ${#selected[@]} targets ran ${seconds}s without a finding"
