#!/usr/bin/env bash
# Fetches third-party sources from Debian's own source packages, once each.
#   scripts/debian-sources.sh <work folder> <folder>:<source package>[:<binary package>]...
# Leaves each source tree in <work>/src/<folder>, unpacked with Debian's patches applied; its
# .kx-fetched file names the version, so a tree is fetched again only when it is missing. When
# the binary package is installed, the same version as that package is taken, so the Linux and
# the Windows build compile the same sources. The system's apt configuration is only read: the
# source lists live in <work>/apt-src.
set -euo pipefail
work=$(realpath -m "$1")
shift
src=$work/src
mkdir -p "$src"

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

# fetch <folder> <source package> [binary package of the Linux build]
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

write_source_lists
for wanted in "$@"; do
  IFS=: read -r folder source binary <<<"$wanted"
  fetch "$folder" "$source" "${binary:-}"
done
