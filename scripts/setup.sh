#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kestrane needs, and fetches
# the third-party sources that both builds compile themselves (7-Zip's codecs, which Debian ships
# as no library) into build-src/ (scripts/debian-sources.sh).
# Idempotent: asks apt only for what is missing, and updates the package lists only then; a
# source already fetched is not fetched again.
# Usage: scripts/setup.sh            packages for the Linux build, its tests and its GUI
#        scripts/setup.sh --windows  also the cross build for Windows and Wine to test it
set -euo pipefail

packages=(
  # build and tests
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # portable modules
  nlohmann-json3-dev libicu-dev
  libcurl4-openssl-dev libssl-dev zlib1g-dev libzstd-dev
  # Debian source packages: unpacking them with Debian's patches
  dpkg-dev
  # GUI: toolkit, windows, renderers, fonts, dialogs
  libimgui-dev libsdl2-dev libvulkan-dev mesa-vulkan-drivers libgl1-mesa-dri libgl-dev
  libgtk-3-dev fonts-dejavu-core fonts-symbola
  # GUI tests: virtual display, input, window properties, keyboard map, clipboard, screenshots,
  # the X fonts that SDL's message box draws with on a display without a desktop; the update
  # tests' local HTTPS server and its throw-away certificate authority; the root certificates
  # the program is built with
  xvfb xauth xdotool x11-utils x11-xkb-utils xclip imagemagick xfonts-base python3 openssl
  ca-certificates
  # fuzz targets (libFuzzer with the sanitizers)
  clang-16 libclang-rt-16-dev
)
windows_packages=(
  # cross compilers (posix threads), static zlib, Wine to run the tests
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 wine
)
[ "${1:-}" = "--windows" ] && packages+=("${windows_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "setup: installing ${missing[*]}" >&2
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cd "$(dirname "$0")/.."
bash scripts/debian-sources.sh build-src 7zip:7zip
