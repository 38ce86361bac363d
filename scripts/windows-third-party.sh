#!/usr/bin/env bash
# Third-party code of the Windows build that Debian ships no mingw-w64 package for, taken from
# Debian's own source packages and built with the -posix mingw-w64 compilers.
#   scripts/windows-third-party.sh [work folder]     (default: build-win)
# Leaves:
#   <work>/src/imgui      the toolkit's core and backends (compiled by platform/CMakeLists.txt)
#   <work>/src/7zip       7-Zip's codecs (compiled by updater/CMakeLists.txt, as on Linux)
#   <work>/prefix         SDL2, zstd's decompressor, part of ICU's common library (all static)
#                         and the JSON headers
# Everything is cached: a source tree is fetched once, a library is built once per source
# version (a stamp file records it); scripts/debian-sources.sh fetches the sources.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
work=$(realpath -m "${1:-build-win}")
jobs=${JOBS:-$(nproc)}
src=$work/src
prefix=$work/prefix
mkdir -p "$src" "$prefix"

step_start=0
step() { step_name=$1; step_start=$SECONDS; echo "--- $1" >&2; }
step_done() { echo "--- $step_name: $((SECONDS - step_start)) s" >&2; }

step "sources from Debian source packages"
bash "$root/scripts/debian-sources.sh" "$work" imgui:imgui:libimgui-dev sdl2:libsdl2:libsdl2-dev \
  zstd:libzstd:libzstd-dev icu:icu:libicu-dev json:nlohmann-json3:nlohmann-json3-dev 7zip:7zip
step_done

toolchain=$root/cmake/mingw-w64-x86_64.cmake
# built <name>: true when <name> was built from the sources now in place.
built() { cmp -s "$src/$1/.kx-fetched" "$prefix/.kx-built-$1" 2>/dev/null; }
mark_built() { cp "$src/$1/.kx-fetched" "$prefix/.kx-built-$1"; }

# ------------------------------------------------------------------ SDL2
# Only what the program uses: video with its events, clipboard and message box, and the
# timers the event loop waits with. No audio, joystick, haptics, sensors or other renderers.
if ! built sdl2; then
  step "SDL2"
  rm -rf "$work/sdl2-build"
  # The configure checks' results, known for these compilers, save minutes on a small machine.
  checks=()
  compilers="gcc-mingw-w64-x86-64-posix $(dpkg-query -W -f='${Version}' gcc-mingw-w64-x86-64-posix), mingw-w64-x86-64-dev $(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)"
  grep -qxF "# for: $compilers" "$root/cmake/sdl2-mingw-checks.cmake" &&
    checks=(-C "$root/cmake/sdl2-mingw-checks.cmake")
  cmake "${checks[@]}" -S "$src/sdl2" -B "$work/sdl2-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=OFF \
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF \
    -DSDL_POWER=OFF -DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_RENDER=OFF \
    -DSDL_DIRECTX=OFF -DSDL_RENDER_D3D=OFF -DSDL_WASAPI=OFF -DSDL_VULKAN=OFF \
    -DSDL_VIDEO=ON -DSDL_EVENTS=ON -DSDL_TIMERS=ON -DSDL_THREADS=ON -DSDL_LOADSO=ON \
    -DSDL_OPENGL=ON -DSDL_OPENGLES=OFF >/dev/null
  cmake --build "$work/sdl2-build" -j"$jobs" >/dev/null
  cmake --install "$work/sdl2-build" >/dev/null
  mark_built sdl2
  step_done
fi

# ------------------------------------------------------------------ zstd
if ! built zstd; then
  step "zstd decompressor"
  rm -rf "$work/zstd-build"
  cmake -S "$root/cmake/zstd-decompress" -B "$work/zstd-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DZSTD_SOURCE_DIR="$src/zstd" >/dev/null
  cmake --build "$work/zstd-build" -j"$jobs" >/dev/null
  cmake --install "$work/zstd-build" >/dev/null
  mark_built zstd
  step_done
fi

# ------------------------------------------------------------------ ICU (common library only)
# The text module lower-cases with ICU's root locale. The case-mapping tables are compiled into
# ICU's common library, so it is built alone, with ICU's stub in place of the data library.
if ! built icu; then
  step "ICU common library"
  rm -rf "$work/icu-build"
  cmake -S "$root/cmake/icu-common" -B "$work/icu-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DICU_SOURCE_DIR="$src/icu/source" >/dev/null
  cmake --build "$work/icu-build" -j"$jobs" >/dev/null
  cmake --install "$work/icu-build" >/dev/null
  mark_built icu
  step_done
fi

# ------------------------------------------------------------------ JSON headers
if ! built json; then
  step "JSON headers"
  rm -rf "$work/json-build"
  cmake -S "$src/json" -B "$work/json-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DJSON_BuildTests=OFF -DJSON_Install=ON >/dev/null
  cmake --install "$work/json-build" >/dev/null
  mark_built json
  step_done
fi
