/*
 * Reads a ZIP archive held in memory. open finds the central directory through the end record, or
 * through the ZIP64 end record its locator leads to, and parses each directory record into an
 * EntryRecord. open_entry checks an entry's local header against its record and gives back the
 * compressed bytes. read decodes those bytes by method within a size limit and checks the CRC-32,
 * and every offset is checked against the buffer before it is read.
 */
#include "zip/zip_archive.hpp"

#include <zlib.h>

#include <algorithm>
#include <new>
#include <optional>

#include "zip/sevenzip_methods.hpp"
#include "zip/stream_methods.hpp"
#include "zip/zip_errors.hpp"

namespace kx::zip {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kZip64EndSignature = 0x06064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::uint16_t kZip64ExtraId = 0x0001;
constexpr std::uint16_t kEncryptedFlag = 0x0001;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflate = 8;
constexpr std::uint16_t kZstandard = 93;
constexpr std::uint16_t kXz = 95;

// The value is little-endian, so bytes are taken from the highest down: bytes 34 12 read at width
// 2 give 0x1234. The caller must keep at + width within the buffer.
std::uint64_t read_le(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}
std::uint16_t u16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(read_le(bytes, at, 2));
}
std::uint32_t u32(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint32_t>(read_le(bytes, at, 4));
}
std::uint64_t u64(std::string_view bytes, std::size_t at) {
    return read_le(bytes, at, 8);
}

struct DirectoryPlace {
    std::uint64_t entries = 0;
    std::uint64_t size = 0;
    std::uint64_t offset = 0;
};

// The last end record whose comment ends at or before the end of the buffer.
std::optional<std::size_t> find_end_record(std::string_view bytes) {
    if (bytes.size() < kEndSize) return std::nullopt;
    // The record's comment can be up to 0xFFFF bytes, so the search reaches that far before the
    // last possible start, or down to the buffer's start: with 100 bytes it runs from 78 down to
    // 0.
    const std::size_t lowest =
        bytes.size() - kEndSize - std::min<std::size_t>(bytes.size() - kEndSize, 0xFFFF);
    for (std::size_t at = bytes.size() - kEndSize + 1; at-- > lowest;) {
        // The scan runs from the end, and the first signature whose stated comment fits in the
        // buffer wins.
        if (u32(bytes, at) == kEndSignature &&
            at + kEndSize + u16(bytes, at + 20) <= bytes.size()) {
            return at;
        }
    }
    return std::nullopt;
}

// A value of the end record either defers to the ZIP64 end record, saturated, or is the same.
bool agrees(std::uint64_t own, std::uint64_t zip64, std::uint64_t saturated) {
    return own == saturated || own == zip64;
}

// Other readers list every record from the directory's start to the end record, or to the ZIP64
// end record when a locator leads to one, and may take the end record's own values where they
// are not saturated: the directory must fill that span, and both records must give it alike.
std::expected<DirectoryPlace, std::string> find_directory(std::string_view bytes) {
    const auto end = find_end_record(bytes);
    if (!end) return damaged();
    // Both disk numbers must be zero, so archives spread over several disks are refused.
    if (u16(bytes, *end + 4) != 0 || u16(bytes, *end + 6) != 0) return damaged();  // spanned
    DirectoryPlace place{u16(bytes, *end + 10), u32(bytes, *end + 12), u32(bytes, *end + 16)};
    std::uint64_t directory_end = *end;
    // When a ZIP64 locator is present, it lies directly before the end record.
    if (*end >= kZip64LocatorSize &&
        u32(bytes, *end - kZip64LocatorSize) == kZip64LocatorSignature) {
        const std::uint64_t locator = *end - kZip64LocatorSize;
        const std::uint64_t record = u64(bytes, locator + 8);
        // The ZIP64 end record must start before the locator, with room for its fixed size, and
        // must carry its signature.
        if (record > locator || locator - record < kZip64EndSize ||
            u32(bytes, record) != kZip64EndSignature) {
            return damaged();
        }
        const DirectoryPlace zip64{u64(bytes, record + 32), u64(bytes, record + 40),
                                   u64(bytes, record + 48)};
        // Each 16- or 32-bit value must either be saturated or equal the ZIP64 one: an entry count
        // of 0xFFFF defers, while 3 against a ZIP64 count of 4 is refused.
        if (!agrees(place.entries, zip64.entries, 0xFFFF) ||
            !agrees(place.size, zip64.size, 0xFFFFFFFF) ||
            !agrees(place.offset, zip64.offset, 0xFFFFFFFF)) {
            return damaged();
        }
        place = zip64;
        directory_end = record;
    }
    // The directory must end exactly where the end record, or the ZIP64 end record, begins; since
    // that point lies in the buffer, the directory's span does too.
    if (place.offset > directory_end || directory_end - place.offset != place.size) {
        return std::unexpected(std::string(
            "ZIP arşivinin merkez dizini, dizin sonu kaydının başladığı yerde bitmiyor"));
    }
    // Each record takes at least kCentralSize bytes, which bounds a forged count.
    if (place.entries > place.size / kCentralSize) return damaged();
    return place;
}

// Replaces the 32-bit fields that are saturated with the values of the ZIP64 extra field.
bool apply_zip64_extra(std::string_view extra, EntryRecord& entry) {
    std::size_t at = 0;
    // Each extra field is a 2-byte id and a 2-byte length before its data. A field whose length
    // overruns the block counts as damage, while fewer than 4 bytes left simply end the walk.
    while (extra.size() - at >= 4) {
        const std::uint16_t id = u16(extra, at);
        const std::uint16_t length = u16(extra, at + 2);
        at += 4;
        if (length > extra.size() - at) return false;
        if (id == kZip64ExtraId) {
            std::string_view field = extra.substr(at, length);
            std::size_t next = 0;
            // ZIP64 values come in this order, each present only for a field saturated in the
            // record, so the value after an unsaturated size belongs to the next saturated field.
            for (std::uint64_t* value :
                 {&entry.uncompressed_size, &entry.compressed_size, &entry.local_header_offset}) {
                if (*value != 0xFFFFFFFF) continue;
                if (field.size() - next < 8) return false;
                *value = u64(field, next);
                next += 8;
            }
            return true;
        }
        at += length;
    }
    return true;
}

}  // namespace

bool EntryRecord::is_regular_file() const {
    constexpr unsigned kMadeOnUnix = 3;
    constexpr std::uint32_t kFileType = 0170000;
    constexpr std::uint32_t kRegularFile = 0100000;
    // The high byte of made_by names the system. Only Unix entries carry a file type in the upper
    // 16 bits of external_attributes, so entries from other systems count as regular files.
    if (made_by >> 8 != kMadeOnUnix) return true;
    const std::uint32_t type = (external_attributes >> 16) & kFileType;
    return type == 0 || type == kRegularFile;
}

std::expected<Archive, std::string> Archive::open(std::string_view bytes) {
    const auto place = find_directory(bytes);
    if (!place) return std::unexpected(place.error());
    Archive archive(bytes);
    // find_directory has already bounded the count by the directory's size, so a forged count
    // cannot make this reservation large.
    archive.entries_.reserve(place->entries);
    const std::string_view directory = bytes.substr(place->offset, place->size);
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < place->entries; ++i) {
        if (directory.size() - at < kCentralSize || u32(directory, at) != kCentralSignature) {
            return damaged();
        }
        const std::size_t name_length = u16(directory, at + 28);
        const std::size_t extra_length = u16(directory, at + 30);
        const std::size_t comment_length = u16(directory, at + 32);
        if (directory.size() - at - kCentralSize < name_length + extra_length + comment_length) {
            return damaged();
        }
        EntryRecord entry;
        entry.made_by = u16(directory, at + 4);
        entry.flags = u16(directory, at + 8);
        entry.method = u16(directory, at + 10);
        entry.crc32 = u32(directory, at + 16);
        entry.compressed_size = u32(directory, at + 20);
        entry.uncompressed_size = u32(directory, at + 24);
        entry.external_attributes = u32(directory, at + 38);
        entry.local_header_offset = u32(directory, at + 42);
        entry.name = std::string(directory.substr(at + kCentralSize, name_length));
        // Saturated sizes and the saturated offset are replaced from the ZIP64 extra field before
        // the record is kept.
        if (!apply_zip64_extra(directory.substr(at + kCentralSize + name_length, extra_length),
                               entry)) {
            return damaged();
        }
        archive.entries_.push_back(std::move(entry));
        at += kCentralSize + name_length + extra_length + comment_length;
    }
    // Other readers list every record the directory holds, whatever the end record counts: a
    // record left out of the count would be an entry only they see.
    if (at != directory.size()) {
        return std::unexpected(
            std::string("ZIP arşivinin merkez dizini bildirilenden başka kayıt içeriyor"));
    }
    return archive;
}

std::expected<OpenEntry, std::string> Archive::open_entry(std::size_t index) const {
    const EntryRecord& entry = entries_.at(index);
    const std::uint64_t header = entry.local_header_offset;
    if (header > bytes_.size() || bytes_.size() - header < kLocalSize ||
        u32(bytes_, header) != kLocalSignature) {
        return damaged();
    }
    // The entry is refused when either the directory's or the local header's encryption bit is
    // set.
    if ((entry.flags & kEncryptedFlag) != 0 || (u16(bytes_, header + 6) & kEncryptedFlag) != 0) {
        return std::unexpected(std::string("ZIP girdisi şifreli"));
    }
    // Readers that go by the local header would decode the data another way.
    if (u16(bytes_, header + 8) != entry.method) {
        return std::unexpected(
            std::string("ZIP girdisinin yerel başlığındaki yöntem merkez dizinindekinden farklı"));
    }
    const std::uint64_t name_length = u16(bytes_, header + 26);
    // The data follows the local header, its name and its own extra field, whose length is read
    // here and may differ from the directory's.
    const std::uint64_t data = header + kLocalSize + name_length + u16(bytes_, header + 28);
    if (data > bytes_.size() || bytes_.size() - data < entry.compressed_size) return damaged();
    // Readers that go by the local header would write the content under another name.
    if (bytes_.substr(header + kLocalSize, name_length) != entry.name) {
        return std::unexpected(
            std::string("ZIP girdisinin yerel başlığındaki ad merkez dizinindekinden farklı"));
    }
    // The record pointer stays valid only while this archive and its entry list live.
    return OpenEntry{&entry, bytes_.substr(data, entry.compressed_size)};
}

namespace {

std::expected<std::string, std::string> decode(const EntryRecord& record,
                                               std::string_view compressed) {
    switch (record.method) {
        case kStored:
            // A stored entry is its bytes as they stand, so both sizes must agree.
            if (record.compressed_size != record.uncompressed_size) return size_mismatch();
            return std::string(compressed);
        case kDeflate:
            return inflate_entry(compressed, record.uncompressed_size);
        case kZstandard:
            return unzstd_entry(compressed, record.uncompressed_size);
        case kXz:
            return unxz_entry(compressed, record.uncompressed_size);
        default:
            // Deflate64, bzip2, LZMA and PPMd go to 7-Zip's codecs, and any other method is
            // refused.
            if (!read_by_7zip(record.method)) {
                return std::unexpected(std::string("desteklenmeyen sıkıştırma yöntemi"));
            }
            return decode_with_7zip(record.method, compressed, record.uncompressed_size);
    }
}

}  // namespace

std::expected<std::string, std::string> Archive::read(const OpenEntry& entry,
                                                      std::uint64_t max_bytes) const {
    const EntryRecord& record = *entry.record;
    // The declared size is checked before any decoding, so a larger entry is refused without
    // allocating for it.
    if (record.uncompressed_size > max_bytes) {
        return std::unexpected(std::string("ZIP girdisi izin verilenden büyük"));
    }
    std::expected<std::string, std::string> content;
    // An allocation that fails anywhere during decoding becomes the out-of-memory error instead of
    // escaping.
    try {
        content = decode(record, entry.compressed);
    } catch (const std::bad_alloc&) {
        return out_of_memory();
    }
    if (!content) return content;
    const auto* data = reinterpret_cast<const Bytef*>(content->data());
    // The CRC-32 is computed with zlib over the whole decoded content and must equal the
    // directory's value.
    if (crc32_z(0, data, content->size()) != record.crc32) {
        return std::unexpected(std::string("ZIP girdisinin CRC-32 değeri tutmuyor"));
    }
    return content;
}

}  // namespace kx::zip
