// Builds small ZIP archives in memory for the reader's tests: each entry says how its bytes are
// stored, and any recorded field can be forged to show how the reader treats a lie.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kx::test {

struct ZipEntry {
    ZipEntry(std::string entry_name, std::string entry_content, std::uint16_t entry_method = 0)
        : name(std::move(entry_name)), content(std::move(entry_content)), method(entry_method) {}

    ZipEntry& encrypted() {
        flags |= 1;
        return *this;
    }
    ZipEntry& stored_as(std::string bytes) {
        raw_data = std::move(bytes);
        return *this;
    }
    ZipEntry& crc_forged(std::uint32_t value) {
        crc = value;
        return *this;
    }
    ZipEntry& size_forged(std::uint32_t value) {
        uncompressed_size = value;
        return *this;
    }
    ZipEntry& local_method_forged(std::uint16_t value) {
        local_method = value;
        return *this;
    }
    ZipEntry& local_name_forged(std::string value) {
        local_name = std::move(value);
        return *this;
    }
    // Recorded as made on Unix, with this mode (file type and permissions) in the upper half of
    // the external attributes.
    ZipEntry& made_on_unix(std::uint32_t mode) {
        unix_mode = mode;
        return *this;
    }

    std::string name;
    std::string content;                  // what the entry holds once decoded
    std::uint16_t method = 0;             // 0 stored, 8 Deflate; any other with stored_as
    std::optional<std::string> raw_data;  // the bytes as stored, when not made from content
    std::uint16_t flags = 0;
    std::optional<std::uint32_t> crc;
    std::optional<std::uint32_t> uncompressed_size;
    std::optional<std::uint16_t> local_method;  // the local header's, when it differs
    std::optional<std::string> local_name;      // likewise
    std::optional<std::uint32_t> unix_mode;
};

inline std::string deflate_raw(const std::string& content) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, static_cast<uLong>(content.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline void put_le(std::string& out, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::string build_zip(const std::vector<ZipEntry>& entries) {
    std::string out;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const std::string data = entry.raw_data      ? *entry.raw_data
                                 : entry.method == 8 ? deflate_raw(entry.content)
                                                     : entry.content;
        const auto crc = entry.crc.value_or(static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()),
                  static_cast<uInt>(entry.content.size()))));
        const auto size =
            entry.uncompressed_size.value_or(static_cast<std::uint32_t>(entry.content.size()));
        const auto offset = out.size();
        auto common = [&](std::string& record, std::uint16_t method, const std::string& name) {
            put_le(record, 20, 2);  // version needed
            put_le(record, entry.flags, 2);
            put_le(record, method, 2);
            put_le(record, 0, 4);  // time and date
            put_le(record, crc, 4);
            put_le(record, data.size(), 4);
            put_le(record, size, 4);
            put_le(record, name.size(), 2);
            put_le(record, 0, 2);  // extra field
        };
        const std::string local_name = entry.local_name.value_or(entry.name);
        put_le(out, 0x04034b50, 4);
        common(out, entry.local_method.value_or(entry.method), local_name);
        out += local_name + data;

        put_le(directory, 0x02014b50, 4);
        put_le(directory, entry.unix_mode ? 3 << 8 | 20 : 20, 2);  // version made by
        common(directory, entry.method, entry.name);
        put_le(directory, 0, 2);                                  // comment
        put_le(directory, 0, 2);                                  // disk
        put_le(directory, 0, 2);                                  // internal attributes
        put_le(directory, entry.unix_mode.value_or(0) << 16, 4);  // external attributes
        put_le(directory, offset, 4);
        directory += entry.name;
    }
    const auto directory_offset = out.size();
    out += directory;
    put_le(out, 0x06054b50, 4);
    put_le(out, 0, 4);  // disk numbers
    put_le(out, entries.size(), 2);
    put_le(out, entries.size(), 2);
    put_le(out, directory.size(), 4);
    put_le(out, directory_offset, 4);
    put_le(out, 0, 2);  // comment
    return out;
}

// One Zstandard frame of `size` copies of `byte`, in run-length blocks of `block` bytes but the
// last. With a window descriptor the frame gives that window and no content size, as a
// compressor streaming its input writes it; without one it gives its content size and takes that
// as its window.
inline std::string zstd_run_frame(char byte, std::size_t size,
                                  std::optional<std::uint8_t> window_descriptor = std::nullopt,
                                  std::size_t block = 128 * 1024) {
    std::string frame;
    put_le(frame, 0xFD2FB528, 4);
    if (window_descriptor) {
        put_le(frame, 0x00, 1);
        put_le(frame, *window_descriptor, 1);
    } else {
        put_le(frame, 0xE0, 1);  // single segment, 8-byte content size
        put_le(frame, size, 8);
    }
    std::size_t left = size;
    do {
        const std::size_t made = std::min(left, block);
        left -= made;
        const bool last = left == 0;
        put_le(frame, (made << 3) | (1U << 1) | (last ? 1U : 0U), 3);  // run-length block
        frame += byte;
    } while (left > 0);
    return frame;
}

// One XZ stream of one block, with a CRC-32 check, whose LZMA2 chunks hold the content as it is,
// as xz stores what it cannot compress; the block header asks for the dictionary of LZMA2's
// one-byte code `dictionary`.
inline std::string xz_stored_stream(const std::string& content, std::uint8_t dictionary) {
    const auto crc = [](const std::string& bytes) {
        return crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    };
    const auto put_varint = [](std::string& out, std::uint64_t value) {
        for (; value >= 0x80; value >>= 7) out += static_cast<char>((value & 0x7F) | 0x80);
        out += static_cast<char>(value);
    };
    const auto pad_to_four = [](std::string& out) { out.append((4 - out.size() % 4) % 4, '\0'); };
    const std::string flags("\0\x01", 2);
    std::string stream = {'\xFD', '7', 'z', 'X', 'Z', '\0'};
    stream += flags;
    put_le(stream, crc(flags), 4);

    // Header: its size in words less one, no sizes, one filter, LZMA2 with one byte of props.
    std::string block = {'\x02', '\0', '\x21', '\x01', static_cast<char>(dictionary),
                         '\0',   '\0', '\0'};
    put_le(block, crc(block), 4);
    constexpr std::size_t kChunk = 64 * 1024;
    for (std::size_t at = 0; at < content.size(); at += kChunk) {
        const std::size_t chunk = std::min(kChunk, content.size() - at);
        block += at == 0 ? '\x01' : '\x02';  // stored, the first resetting the dictionary
        put_le(block, (chunk - 1) >> 8, 1);
        put_le(block, (chunk - 1) & 0xFF, 1);
        block.append(content, at, chunk);
    }
    block += '\0';  // LZMA2's end
    const std::size_t unpadded = block.size() + 4;
    pad_to_four(block);
    put_le(block, crc(content), 4);
    stream += block;

    std::string index(1, '\0');
    put_varint(index, 1);
    put_varint(index, unpadded);
    put_varint(index, content.size());
    pad_to_four(index);
    put_le(index, crc(index), 4);
    stream += index;

    std::string footer;
    put_le(footer, index.size() / 4 - 1, 4);
    footer += flags;
    put_le(stream, crc(footer), 4);
    return stream + footer + "YZ";
}

// "MZ zstd stand-in" as one Zstandard frame.
inline const std::string kZstdFrame = {
    '\x28', '\xb5', '\x2f', '\xfd', '\x04', '\x58', '\x81', '\x00', '\x00', '\x4d',
    '\x5a', '\x20', '\x7a', '\x73', '\x74', '\x64', '\x20', '\x73', '\x74', '\x61',
    '\x6e', '\x64', '\x2d', '\x69', '\x6e', '\x34', '\xa3', '\x23', '\x58'};

}  // namespace kx::test
