#!/usr/bin/env bash
# Makes the archives kx_bench's release-archive benchmarks read: one 40 MB entry, app.exe, of
# bytes that compress about as an executable does, once per method. 7-Zip's command-line program
# (Debian's 7zip) writes the ZIP methods it encodes; zstd's (Debian's zstd) and xz's (Debian's
# xz-utils) write the Zstandard frames and the XZ stream of their strongest levels, put into
# their archives here.
#   bash bench/zip/make_archives.sh [folder]      (default: build/bench/zip-archives)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(realpath -m "${1:-$root/build/bench/zip-archives}")
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Words of random bytes, drawn with a skewed frequency: repeats near and far, as in code.
python3 - "$work/app.exe" <<'PY'
import random, sys
rng = random.Random(31)
words = [bytes(rng.randrange(256) for _ in range(rng.randrange(1, 13))) for _ in range(4096)]
weights = [1 / (i + 1) for i in range(len(words))]
out = bytearray()
while len(out) < 40_000_000:
    out += b"".join(rng.choices(words, weights, k=4096))
open(sys.argv[1], "wb").write(out[:40_000_000])
PY

for method in Copy Deflate Deflate64 BZip2 LZMA XZ PPMd; do
  rm -f "$out/$method.zip"
  (cd "$work" && 7zz a -tzip -mm="$method" -mmt=1 -bso0 -bsp0 "$out/$method.zip" app.exe)
done

# Zstandard as zstd writes a file (with its content size) and as a stream (without it).
zstd -q -19 -f "$work/app.exe" -o "$work/sized.zst"
zstd -q -19 -c <"$work/app.exe" >"$work/streamed.zst"
python3 "$root/scripts/one_entry_zip.py" "$out/Zstandard.zip" 93 "$work/app.exe" "$work/sized.zst"
python3 "$root/scripts/one_entry_zip.py" "$out/Zstandard-streamed.zip" 93 "$work/app.exe" \
  "$work/streamed.zst"

# xz -9e asks for a dictionary of 64 MiB, more than the entry fills, which the reader lowers.
xz -q -9e -c "$work/app.exe" >"$work/strongest.xz"
python3 "$root/scripts/one_entry_zip.py" "$out/XZ-9e.zip" 95 "$work/app.exe" "$work/strongest.xz"
ls -l "$out"
