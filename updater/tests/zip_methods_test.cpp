// Release archives whose program is compressed with each method read through 7-Zip's codecs,
// made by 7-Zip itself (tests/data/zip_methods/make_archives.sh), and the same archives with a
// recorded field forged or their data damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "update_archive.hpp"

namespace kx {
namespace {

// The text of app.exe in every archive, as make_archives.sh writes it: forty lines, a run of
// 33,000 letters and the lines again, which Deflate64 copies from further back than Deflate can.
std::string program_text() {
    std::string lines;
    for (int i = 0; i < 40; ++i) {
        char line[80];
        std::snprintf(line, sizeof line,
                      "MZ stand-in line %02d: the same words again and again, %d times over.\n", i,
                      i * i);
        lines += line;
    }
    return lines + std::string(33000, 'Z') + lines;
}

std::string read_archive(const std::string& name) {
    std::ifstream in(std::string(KX_TEST_DATA_DIR) + "/zip_methods/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::expected<std::string, std::string> take(const std::string& archive) {
    return take_update_executable(archive, [](std::string_view name) { return name == "app.exe"; });
}

std::uint32_t read_le(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}
std::uint32_t u16(const std::string& bytes, std::size_t at) {
    return read_le(bytes, at, 2);
}
std::uint32_t u32(const std::string& bytes, std::size_t at) {
    return read_le(bytes, at, 4);
}

// The offset of a field of the archive's one central directory record.
std::size_t central_field(const std::string& archive, std::size_t field) {
    return u32(archive, archive.rfind("PK\x05\x06") + 16) + field;
}

void put_u32(std::string& archive, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) archive[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

TEST(ZipMethods, EachMethodExtractsAndEveryLieOrDamageFails) {
    const std::string program = program_text();
    for (const char* name :
         {"deflate64.zip", "bzip2.zip", "lzma.zip", "lzma-no-end-mark.zip", "xz.zip", "ppmd.zip"}) {
        const std::string archive = read_archive(name);
        ASSERT_FALSE(archive.empty()) << name;
        const auto taken = take(archive);
        ASSERT_TRUE(taken.has_value()) << name << ": " << taken.error();
        EXPECT_EQ(*taken, program) << name;

        std::string bad_crc = archive;
        bad_crc[central_field(archive, 16)] ^= 0x01;  // CRC-32
        EXPECT_FALSE(take(bad_crc).has_value()) << name << ", bad CRC";

        for (const std::uint32_t size : {static_cast<std::uint32_t>(program.size() - 1),
                                         static_cast<std::uint32_t>(program.size() / 2),
                                         static_cast<std::uint32_t>(program.size() + 1)}) {
            std::string forged = archive;
            put_u32(forged, central_field(archive, 24), size);  // uncompressed size
            EXPECT_FALSE(take(forged).has_value()) << name << ", declared size " << size;
        }

        // Every compressed byte damaged in turn: the read fails, through the decoder or the CRC,
        // or (where the byte carries nothing, such as padding) gives the program unchanged.
        const std::size_t data = 30 + u16(archive, 26) + u16(archive, 28);  // first local header
        for (std::size_t at = data; at < data + u32(archive, central_field(archive, 20)); ++at) {
            std::string damaged = archive;
            damaged[at] ^= 0x55;
            const auto result = take(damaged);
            if (result) {
                EXPECT_EQ(*result, program) << name << ", byte " << at;
            }
        }
    }
}

}  // namespace
}  // namespace kx
