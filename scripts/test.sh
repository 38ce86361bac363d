#!/usr/bin/env bash
# Installs what is missing, builds Kestrane and runs every test.
#   scripts/test.sh              the normal build in build/
#   scripts/test.sh --sanitize   the same suite under AddressSanitizer + UBSan in build-asan/
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

build_dir=build
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-asan
  extra=(-DKX_SANITIZE=ON -DKX_BUILD_BENCH=OFF)
  export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
fi

cmake -S . -B "$build_dir" -G Ninja -DKX_WERROR=ON "${extra[@]}" >/dev/null
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
