#!/usr/bin/env python3
"""Writes a ZIP archive of one entry, app.exe, whose data another program compressed with a method
Python's zipfile does not write (XZ, Zstandard):

  python3 scripts/one_entry_zip.py <archive> <method number> <content file> <compressed file>
"""
import struct
import sys
import zlib


def write_zip(path, method, content, data):
    name = b"app.exe"
    header = struct.pack("<HHHHHIIIHH", 63, 0, method, 0, 0x21, zlib.crc32(content), len(data),
                         len(content), len(name), 0)
    local = b"PK\x03\x04" + header + name + data
    central = b"PK\x01\x02" + struct.pack("<H", 63) + header + bytes(14) + name
    end = b"PK\x05\x06" + struct.pack("<HHHHIIH", 0, 0, 1, 1, len(central), len(local), 0)
    with open(path, "wb") as out:
        out.write(local + central + end)


if __name__ == "__main__":
    archive, method, content_file, data_file = sys.argv[1:]
    with open(content_file, "rb") as content, open(data_file, "rb") as data:
        write_zip(archive, int(method), content.read(), data.read())
