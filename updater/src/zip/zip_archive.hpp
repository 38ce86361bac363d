// A ZIP archive read from a buffer in memory: the central directory, each entry's local header,
// and the content of an entry checked against its CRC-32 and its declared sizes. Entries stored
// or compressed with Deflate, Deflate64, bzip2, LZMA, Zstandard, XZ or PPMd are read; any other
// method is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace kx::zip {

// One entry of the central directory, as recorded there.
struct EntryRecord {
    // Whether the entry holds a plain file's content. Only an entry made on Unix records its
    // file's type, in the upper half of its external attributes; a link, a folder, a device or a
    // pipe recorded there is not one, while no type at all, as some writers leave it, is.
    bool is_regular_file() const;

    std::string name;           // the stored bytes of the name, unconverted
    std::uint16_t made_by = 0;  // the system in the upper byte, the version in the lower
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc32 = 0;
    std::uint64_t compressed_size = 0;
    std::uint64_t uncompressed_size = 0;
    std::uint64_t local_header_offset = 0;
    std::uint32_t external_attributes = 0;
};

// An entry whose local header was found and whose data lies inside the buffer.
struct OpenEntry {
    const EntryRecord* record = nullptr;
    std::string_view compressed;  // exactly compressed_size bytes
};

class Archive {
public:
    // Reads the end record and the whole central directory. Fails with a Turkish message when
    // they are missing, truncated or inconsistent: among them a directory that holds records
    // beyond the count of the end record or ends before the end record (or the ZIP64 end
    // record) begins, and an end record whose own values differ from the ZIP64 end record's.
    // The buffer must outlive the archive.
    static std::expected<Archive, std::string> open(std::string_view bytes);

    std::size_t entry_count() const { return entries_.size(); }
    const EntryRecord& record(std::size_t index) const { return entries_[index]; }

    // Checks the entry's local header and data offset. Fails for an encrypted entry, for a local
    // header whose method or name differs from the directory's, and for a local header or data
    // range that does not fit the buffer.
    std::expected<OpenEntry, std::string> open_entry(std::size_t index) const;

    // The whole content of an opened entry. Fails when the method is not read here ("desteklenmeyen
    // sıkıştırma yöntemi"), when the data is damaged, when it yields more or fewer bytes than
    // declared or goes on past the end of its stream, when its CRC-32 differs, or when the
    // declared size exceeds max_bytes (so no more than max_bytes are ever produced). The buffer
    // grows with the data; a dictionary larger than the declared size is lowered to it, and any
    // other window, dictionary or model the decoder would hold is refused beyond
    // kDecoderMemoryCeiling, with a reason naming the limit. A failed allocation says that
    // memory ran out.
    std::expected<std::string, std::string> read(const OpenEntry& entry,
                                                 std::uint64_t max_bytes) const;

private:
    explicit Archive(std::string_view bytes) : bytes_(bytes) {}

    std::string_view bytes_;
    std::vector<EntryRecord> entries_;
};

}  // namespace kx::zip
