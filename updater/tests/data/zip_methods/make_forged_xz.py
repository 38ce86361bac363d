#!/usr/bin/env python3
"""Makes the XZ archives of this folder whose block headers ask for a dictionary far larger than
their content (with the header's CRC-32 written anew, so the header itself is sound), with the xz
command-line program (Debian's xz-utils):

  xz-4gib-dictionary.zip   the forty lines of app.exe in one block asking for 4 GiB
  xz-blocks-streams.zip    app.exe in two XZ streams, the first of three blocks whose headers
                           give their sizes (as xz writes them with threads), the second
                           through the x86 and delta filters, every block asking for 1.5 GiB
  xz-lying-index.zip       app.exe in one stream of two blocks asking for 1.5 GiB, whose index
                           gives the blocks' sizes in the wrong order

  python3 updater/tests/data/zip_methods/make_forged_xz.py
"""
import os
import struct
import subprocess
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "../../../../scripts"))
from one_entry_zip import write_zip  # noqa: E402

LZMA2 = 0x21
XZ = 95


def lines():
    return "".join(
        "MZ stand-in line %02d: the same words again and again, %d times over.\n" % (i, i * i)
        for i in range(40)).encode()


def program():
    return lines() + b"Z" * 33000 + lines()


def xz(data, *options):
    """The options before LZMA2 in the filter chain, such as --x86, go among `options`."""
    return subprocess.run(["xz", "--format=xz", *options, "--lzma2=preset=6,dict=64KiB"],
                          input=data, stdout=subprocess.PIPE, check=True).stdout


def varint(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def index_of(stream):
    """The index's offset in the stream and its records (unpadded, uncompressed sizes)."""
    backward = (struct.unpack_from("<I", stream, len(stream) - 8)[0] + 1) * 4
    start = len(stream) - 12 - backward
    count, at = varint(stream, start + 1)
    records = []
    for _ in range(count):
        unpadded, at = varint(stream, at)
        uncompressed, at = varint(stream, at)
        records.append((unpadded, uncompressed))
    return start, records


def block_headers(stream):
    at = 12
    for unpadded, _ in index_of(stream)[1]:
        yield at
        at += (unpadded + 3) & ~3


def forge_dictionary(stream, prop):
    stream = bytearray(stream)
    for at in block_headers(stream):
        size = (stream[at] + 1) * 4
        flags = stream[at + 1]
        pos = at + 2
        if flags & 0x40:
            pos = varint(stream, pos)[1]
        if flags & 0x80:
            pos = varint(stream, pos)[1]
        for _ in range((flags & 3) + 1):
            filter_id, pos = varint(stream, pos)
            props_size, pos = varint(stream, pos)
            if filter_id == LZMA2:
                stream[pos] = prop
            pos += props_size
        struct.pack_into("<I", stream, at + size - 4, zlib.crc32(stream[at:at + size - 4]))
    return bytes(stream)


def swap_index_records(stream):
    start, records = index_of(stream)
    records = list(reversed(records))
    index = bytearray(b"\0")
    for value in [len(records)] + [v for record in records for v in record]:
        while value >= 0x80:
            index.append(value & 0x7F | 0x80)
            value >>= 7
        index.append(value)
    index += b"\0" * (-len(index) % 4)
    index += struct.pack("<I", zlib.crc32(index))
    assert len(index) == len(stream) - 12 - start
    return stream[:start] + bytes(index) + stream[-12:]


def main():
    text = lines()
    write_zip(os.path.join(HERE, "xz-4gib-dictionary.zip"), XZ, text, forge_dictionary(xz(text), 40))

    whole = program()
    first = forge_dictionary(
        xz(whole[:30000], "--block-size=12000", "--threads=2", "--check=crc64"), 37)
    second = forge_dictionary(xz(whole[30000:], "--check=sha256", "--x86", "--delta=dist=4"), 37)
    write_zip(os.path.join(HERE, "xz-blocks-streams.zip"), XZ, whole, first + b"\0" * 8 + second)

    two_blocks = forge_dictionary(xz(whole, "--block-size=20000"), 37)
    write_zip(os.path.join(HERE, "xz-lying-index.zip"), XZ, whole, swap_index_records(two_blocks))


main()
