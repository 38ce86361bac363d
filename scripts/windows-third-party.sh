#!/usr/bin/env bash
# Third-party code of the Windows build that Debian ships no mingw-w64 package for, taken from
# Debian's own source packages and built with the -posix mingw-w64 compilers.
#   scripts/windows-third-party.sh [work folder]     (default: build-win)
# Leaves:
#   <work>/src/imgui      the toolkit's core and backends (compiled by platform/CMakeLists.txt)
#   <work>/prefix         SDL2, zstd's decompressor, part of ICU's common library (all static)
#                         and the JSON headers
# Everything is cached: a source tree is fetched once, a library is built once per source
# version (a stamp file records it). The system's apt configuration is only read: the source
# lists live in <work>/apt-src.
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

# ------------------------------------------------------------------ private deb-src lists
# One deb-src entry per deb entry of this machine's own apt sources (both formats), so the
# sources come from the same archive, suites and keys the system already trusts.
apt_src=$work/apt-src
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_src/parts"
          -o Dir::State::Lists="$apt_src/lists" -o Dir::Cache="$apt_src/cache"
          -o Debug::NoLocking=1)

write_source_lists() {
  mkdir -p "$apt_src/parts" "$apt_src/lists/partial" "$apt_src/cache/archives/partial"
  local out=$apt_src/parts/kestrane-src.sources
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] || continue
      # deb822 stanzas: keep those whose Types include deb, turned into deb-src.
      awk 'BEGIN { RS=""; FS="\n" }
           {
             keep=0; out=""
             for (i = 1; i <= NF; i++) {
               line=$i
               if (line ~ /^#/) continue
               if (line ~ /^Types:/) { if (line ~ /[ \t]deb([ \t]|$)/) keep=1; line="Types: deb-src" }
               if (line ~ /^Enabled:[ \t]*no/) keep=0
               out=out line "\n"
             }
             if (keep) printf "%s\n", out
           }' "$f"
    done
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
      [ -f "$f" ] || continue
      # One-line entries: "deb [options] uri suite components..."
      awk '$1 == "deb" {
             opts=""; i=2
             if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts=opts " " $i; i++ } opts=opts " " $i; i++ }
             signed=""
             if (match(opts, /signed-by=[^] ]+/)) signed=substr(opts, RSTART + 10, RLENGTH - 10)
             printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents:", $i, $(i + 1)
             for (j = i + 2; j <= NF; j++) printf " %s", $j
             printf "\n"
             if (signed != "") printf "Signed-By: %s\n", signed
             printf "\n"
           }' "$f"
    done
  } >"$out.new"
  if ! cmp -s "$out.new" "$out"; then
    mv "$out.new" "$out"
    rm -f "$apt_src/updated"
  else
    rm -f "$out.new"
  fi
}

# The version the Linux build uses when its development package is installed, so both systems
# build the same sources; otherwise whatever the archive offers.
wanted_source() {
  local source=$1 binary=$2 version
  version=$(dpkg-query -W -f='${source:Version}' "$binary" 2>/dev/null || true)
  if [ -n "$version" ]; then echo "$source=$version"; else echo "$source"; fi
}

other_versions() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' |
    sort -urV | sed "s/^/$1=/"
}

# fetch <folder> <source package> <binary package of the Linux build>
fetch() {
  local folder=$1 source=$2 binary=$3
  [ -f "$src/$folder/.kx-fetched" ] && return 0
  if [ ! -f "$apt_src/updated" ]; then
    apt-get "${apt_opts[@]}" -qq update
    touch "$apt_src/updated"
  fi
  local download=$work/download/$folder
  rm -rf "$download" "${src:?}/$folder"
  mkdir -p "$download"
  # A mirror may list a version it cannot serve; then the next newest version is taken.
  local first candidate
  first=$(wanted_source "$source" "$binary")
  for candidate in "$first" $(other_versions "$source" | grep -vxF "$first"); do
    rm -f "$download"/*
    (cd "$download" && apt-get "${apt_opts[@]}" -qq source --download-only "$candidate" \
       >/dev/null 2>&1) && break
    echo "could not fetch $candidate, trying an older version" >&2
  done
  ls "$download"/*.dsc >/dev/null 2>&1 || { echo "no source of $source could be fetched" >&2; exit 1; }
  dpkg-source --no-check -x "$download"/*.dsc "$src/$folder" >/dev/null
  basename "$download"/*.dsc .dsc >"$src/$folder/.kx-fetched"
  # dpkg-source leaves copies of the tarballs beside the tree it unpacked.
  rm -rf "$download" "$src"/*.tar.*
}

step "sources from Debian source packages"
write_source_lists
fetch imgui imgui libimgui-dev
fetch sdl2 libsdl2 libsdl2-dev
fetch zstd libzstd libzstd-dev
fetch icu icu libicu-dev
fetch json nlohmann-json3 nlohmann-json3-dev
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
