// Release archives whose program is compressed with each method read through 7-Zip's codecs,
// made by 7-Zip itself (tests/data/zip_methods/make_archives.sh) or by xz with its dictionary
// forged (make_forged_xz.py), and with Zstandard by zstd at its strongest level, and the same
// archives with a recorded field forged or their data damaged.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "take_outcome.hpp"
#include "zip_fixtures.hpp"

namespace kx {
namespace {

using test::central_field;
using test::first_entry_data;
using test::read_archive;
using test::read_le;
using test::take_app;
using test::write_le;

TEST(ZipMethods, EachMethodExtractsAndEveryLieOrDamageFails) {
    const std::string program = test::program_text();
    for (const char* name :
         {"deflate64.zip", "bzip2.zip", "lzma.zip", "lzma-no-end-mark.zip", "xz.zip", "ppmd.zip",
          "xz-blocks-streams.zip", "zstd-ultra22.zip", "zstd-ultra22-sized.zip"}) {
        const std::string archive = read_archive(name);
        ASSERT_FALSE(archive.empty()) << name;
        const auto taken = take_app(archive);
        ASSERT_TRUE(taken.has_value()) << name << ": " << taken.error();
        EXPECT_EQ(*taken, program) << name;

        std::string bad_crc = archive;
        bad_crc[central_field(archive, 16)] ^= 0x01;  // CRC-32
        EXPECT_FALSE(take_app(bad_crc).has_value()) << name << ", bad CRC";

        for (const std::uint32_t size : {static_cast<std::uint32_t>(program.size() - 1),
                                         static_cast<std::uint32_t>(program.size() / 2),
                                         static_cast<std::uint32_t>(program.size() + 1)}) {
            std::string forged = archive;
            write_le(forged, central_field(archive, 24), size, 4);  // uncompressed size
            EXPECT_FALSE(take_app(forged).has_value()) << name << ", declared size " << size;
        }

        // Every compressed byte damaged in turn: the read fails, through the decoder or the CRC,
        // or (where the byte carries nothing, such as padding) gives the program unchanged.
        const std::size_t data = first_entry_data(archive);
        for (std::size_t at = data; at < data + read_le(archive, central_field(archive, 20), 4);
             ++at) {
            std::string damaged = archive;
            damaged[at] ^= 0x55;
            const auto result = take_app(damaged);
            if (result) {
                EXPECT_EQ(*result, program) << name << ", byte " << at;
            }
        }
    }
}

// Info-ZIP's zip -fz: the end record and the entry's sizes point to ZIP64 records. A reader
// may take the end record's own values where they are not saturated, so they must be the ZIP64
// record's.
TEST(ZipMethods, ReadsZip64RecordsOfInfoZip) {
    const std::string archive = read_archive("zip64.zip");
    EXPECT_EQ(take_app(archive).value(), "MZ zip64 stand-in\n");
    std::string disagreeing = archive;
    write_le(disagreeing, disagreeing.rfind("PK\x05\x06") + 10, 2, 2);  // entries in all
    EXPECT_EQ(test::take_outcome(disagreeing), "refused: ZIP arşivi okunamadı");
}

}  // namespace
}  // namespace kx
