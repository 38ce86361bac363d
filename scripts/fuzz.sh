#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 16 (AddressSanitizer and UBSan) in build-fuzz/ and runs
# each one on a copy of its seed corpus; fails on any crash, leak, time-out or broken property.
#   scripts/fuzz.sh [seconds per target] [target...]     (default: 60 s, every target)
# The seeds in <module>/fuzz/corpus/<name>/ are never changed; what a run finds stays in
# build-fuzz/corpus/<name>/ and the next run starts from it, and a crash leaves its input
# in build-fuzz/ (crash-*, leak-*, timeout-*).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
seconds=${1:-60}
shift || true

cmake -S . -B build-fuzz -G Ninja -DKX_FUZZ=ON -DKX_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 >/dev/null
cmake --build build-fuzz

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in */fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for name in "${targets[@]}"; do
  seeds=$(ls -d */fuzz/corpus/"$name")
  program=$(find build-fuzz -type f -name "${name}_fuzz" | head -n 1)
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  echo "=== $name: $seconds s"
  (cd build-fuzz && "../$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
     -print_final_stats=1 "../$corpus" "../$seeds" 2>"$name.log") ||
    { tail -n 60 "build-fuzz/$name.log" >&2; echo "FAIL: $name" >&2; exit 1; }
  grep -E '^stat::number_of_executed_units|^#[0-9]+.*DONE' "build-fuzz/$name.log" || true
done
