#!/usr/bin/env bash
# Builds the Windows executable build-win/build/ui/Kestrane.exe and every unit test, cross-compiled
# with mingw-w64. Installs what is missing, fetches and builds the third-party code once
# (cached in build-win/).
#   scripts/build-windows.sh [work folder]      (default: build-win)
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(realpath -m "${1:-build-win}")
jobs=${JOBS:-$(nproc)}

bash scripts/setup.sh --windows
bash scripts/windows-third-party.sh "$work"

# Test discovery runs the test programs under Wine during the build; the prefix is ours.
export WINEPREFIX=$work/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cmake -S . -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DKX_WERROR=ON -DKX_THIRD_PARTY_PREFIX="$work/prefix" \
  -DTHIRD_PARTY_SRC="$work/src" >/dev/null
cmake --build "$work/build" -j"$jobs"
exe=$work/build/ui/Kestrane.exe
echo "built $exe ($(stat -c %s "$exe") bytes)"
