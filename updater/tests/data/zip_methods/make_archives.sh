#!/usr/bin/env bash
# Makes the archives of this folder with 7-Zip's command-line program (Debian's 7zip package):
# each holds one entry, app.exe, with the same text, compressed with one of the methods that
# the release archive reader takes from 7-Zip's codecs. The tests build the same text. Also
# what the strongest levels of 7-Zip and zstd (Debian's zstd package) make, which ask the most
# memory of the decoders, and zip64.zip, by Info-ZIP's zip (Debian's zip package) with ZIP64
# records where none are needed.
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
archive() {  # archive <file> <7-Zip option>...
  local file=$1
  shift
  rm -f "$file"
  (cd "$work" && 7zz a -tzip "$@" -mtc=off -bso0 "$OLDPWD/$file" app.exe)
}
archive deflate64.zip -mm=Deflate64
archive bzip2.zip -mm=BZip2
archive lzma.zip -mm=LZMA                       # with an end mark, as 7-Zip writes it by default
archive lzma-no-end-mark.zip -mm=LZMA:eos=off   # ends where the declared size says
archive xz.zip -mm=XZ
archive ppmd.zip -mm=PPMd

# zstd's strongest level on a stream: without a content size the frame asks for the level's
# whole window, 128 MiB, however short the stream; given its size, the window shrinks to it.
zstd -q --ultra -22 -c <"$work/app.exe" >"$work/streamed.zst"
zstd -q --ultra -22 --stream-size="$(wc -c <"$work/app.exe")" -c <"$work/app.exe" >"$work/sized.zst"
python3 ../../../../scripts/one_entry_zip.py zstd-ultra22.zip 93 "$work/app.exe" "$work/streamed.zst"
python3 ../../../../scripts/one_entry_zip.py zstd-ultra22-sized.zip 93 "$work/app.exe" \
  "$work/sized.zst"

# 7-Zip's strongest level takes PPMd's largest model, 256 MiB (the most ZIP's PPMd header can
# state), for a program above 8 MiB or one read from a pipe, which it records as a named pipe,
# though: a file of the lines padded with zeros to 9 MiB, which keep the archive small.
{
  lines
  head -c $((9 * 1048576 - $(lines | wc -c))) /dev/zero
} >"$work/app.exe"
touch -d '2025-01-01 00:00:00 UTC' "$work/app.exe"
archive ppmd-mx9.zip -mm=PPMd -mx=9

printf 'MZ zip64 stand-in\n' >"$work/app.exe"
touch -d '2025-01-01 00:00:00 UTC' "$work/app.exe"
rm -f zip64.zip
(cd "$work" && zip -q -X -fz "$OLDPWD/zip64.zip" app.exe)
