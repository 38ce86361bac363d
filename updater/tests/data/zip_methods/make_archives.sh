#!/usr/bin/env bash
# Makes the archives of this folder with 7-Zip's command-line program (Debian's 7zip package):
# each holds one entry, app.exe, with the same text, compressed with one of the methods that
# the release archive reader takes from 7-Zip's codecs. The tests build the same text. Also
# zip64.zip, by Info-ZIP's zip (Debian's zip package) with ZIP64 records where none are needed.
# (make_forged_xz.py makes the XZ archives whose dictionaries are forged.)
#   bash updater/tests/data/zip_methods/make_archives.sh
set -euo pipefail
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
lines() {
  for i in $(seq 0 39); do
    printf 'MZ stand-in line %02d: the same words again and again, %d times over.\n' "$i" $((i * i))
  done
}
{
  # The lines again after a long run: a match further back than Deflate's window, which
  # Deflate64 reaches.
  lines
  head -c 33000 /dev/zero | tr '\0' 'Z'
  lines
} >"$work/app.exe"
touch -d '2025-01-01 00:00:00 UTC' "$work/app.exe"
archive() {  # archive <file> <7-Zip method>
  rm -f "$1"
  (cd "$work" && 7zz a -tzip -mm="$2" -mtc=off -bso0 "$OLDPWD/$1" app.exe)
}
archive deflate64.zip Deflate64
archive bzip2.zip BZip2
archive lzma.zip LZMA                       # with an end mark, as 7-Zip writes it by default
archive lzma-no-end-mark.zip LZMA:eos=off   # ends where the declared size says
archive xz.zip XZ
archive ppmd.zip PPMd

printf 'MZ zip64 stand-in\n' >"$work/app.exe"
touch -d '2025-01-01 00:00:00 UTC' "$work/app.exe"
rm -f zip64.zip
(cd "$work" && zip -q -X -fz "$OLDPWD/zip64.zip" app.exe)
