// What reading a release archive costs in memory: each entry read where the address space may
// grow by no more than a budget (a process of its own under a limit, on Linux), so that a decoder
// that reserves what a forged header asks for fails here as it would on a machine short of
// memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "kx/updater/update_install.hpp"
#include "memory_budget.hpp"
#include "take_outcome.hpp"
#include "zip_builder.hpp"
#include "zip_fixtures.hpp"

namespace kx {
namespace {

using test::build_zip;
using test::first_entry_data;
using test::read_archive;
using test::read_as;
using test::take_outcome;
using test::take_outcome_within;
using test::ZipEntry;
using test::zstd_run_frame;

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
constexpr std::uint16_t kZstandard = 93;

std::string zstd_archive(const std::string& content, const std::string& frames) {
    return build_zip({ZipEntry("app.exe", content, kZstandard).stored_as(frames)});
}

// Zstandard's window descriptor: a power of two from 1 KiB, plus eighths of it.
std::uint8_t zstd_window(unsigned exponent, unsigned eighths) {
    return static_cast<std::uint8_t>((exponent - 10) << 3 | eighths);
}

struct Case {
    const char* what;
    std::string archive;
    std::string expected;
};

TEST(ZipMemory, DictionariesLargerThanTheContentAreLoweredNotReserved) {
    std::string lzma = read_archive("lzma.zip");
    test::write_le(lzma, first_entry_data(lzma) + 5, 0xFFFFFFFF, 4);  // LZMA's dictionary size
    const std::vector<Case> cases = {
        {"XZ block asking for 4 GiB", read_archive("xz-4gib-dictionary.zip"),
         read_as(test::program_lines())},
        {"two XZ streams, four blocks asking for 1.5 GiB each",
         read_archive("xz-blocks-streams.zip"), read_as(test::program_text())},
        {"LZMA asking for 4 GiB", lzma, read_as(test::program_text())},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(take_outcome_within(64 * kMiB, c.archive), c.expected) << c.what;
    }

    // Only a sound header is lowered: one whose CRC-32 is wrong is left for the unpacker to
    // refuse, not written anew with the damage in it.
    std::string damaged = read_archive("xz-4gib-dictionary.zip");
    const std::size_t header = first_entry_data(damaged) + 12;  // after the stream header
    const std::size_t header_size = (static_cast<unsigned char>(damaged[header]) + 1) * 4;
    damaged[header + header_size - 1] ^= 0x01;
    EXPECT_EQ(take_outcome_within(64 * kMiB, damaged), "refused: ZIP arşivi okunamadı");
}

// xz -9e asks for a dictionary of 64 MiB, lowered here to the content's 16 MiB: reading the entry
// holds that dictionary and the content beside the archive, and no copy of the stream.
TEST(ZipMemory, AnXzDictionaryIsLoweredWithoutCopyingTheStream) {
    std::mt19937_64 random(31);
    std::string content(16 * kMiB, '\0');
    for (std::size_t at = 0; at < content.size(); at += 8) {
        const std::uint64_t word = random();
        std::memcpy(content.data() + at, &word, 8);
    }
    constexpr std::uint8_t kDictionary64MiB = 28;
    const std::string archive =
        build_zip({ZipEntry("app.exe", content, 95)
                       .stored_as(test::xz_stored_stream(content, kDictionary64MiB))});
    const std::uint64_t content_and_dictionary = 2 * content.size();
    EXPECT_EQ(take_outcome_within(content_and_dictionary + 4 * kMiB, archive), read_as(content));
}

// The strongest levels of 7-Zip and zstd, which ask for a PPMd model of 256 MiB and a window of
// 128 MiB whatever the content's size, are read within what their decoders hold: the model, or
// nothing beyond the content for Zstandard, which decodes into it.
TEST(ZipMemory, WhatTheStrongestLevelsMakeIsReadWithinTheCeiling) {
    const std::string lines = test::program_lines();
    const std::string padded = lines + std::string(9 * kMiB - lines.size(), '\0');
    const std::string small(100, 'A');
    const struct {
        const char* what;
        std::string archive;
        std::uint64_t budget;
        std::string expected;
    } cases[] = {
        {"7-Zip's PPMd at -mx=9", read_archive("ppmd-mx9.zip"), 256 * kMiB + 32 * kMiB,
         read_as(padded)},
        {"zstd --ultra -22 streamed", read_archive("zstd-ultra22.zip"), 16 * kMiB,
         read_as(test::program_text())},
        {"zstd --ultra -22 with its size", read_archive("zstd-ultra22-sized.zip"), 16 * kMiB,
         read_as(test::program_text())},
        {"Zstandard window of 256 MiB",
         zstd_archive(small, zstd_run_frame('A', 100, zstd_window(28, 0))), 16 * kMiB,
         read_as(small)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(take_outcome_within(c.budget, c.archive), c.expected) << c.what;
    }
}

TEST(ZipMemory, MemoryBeyondTheCeilingIsRefusedWithTheLimitNamed) {
    const std::string content(100, 'A');
    const std::string legit_frame = zstd_run_frame('A', 50);
    const std::string wide_frame = zstd_run_frame('A', 50, zstd_window(28, 1));
    const std::string refused_window =
        "refused: ZIP girdisinin Zstandard penceresi 288 MiB bellek istiyor; bu girdi için sınır "
        "256 MiB";
    const std::vector<Case> cases = {
        {"Zstandard window of 288 MiB",
         zstd_archive(content, zstd_run_frame('A', 100, zstd_window(28, 1))), refused_window},
        {"second Zstandard frame with a window of 288 MiB",
         zstd_archive(content, legit_frame + wide_frame), refused_window},
        // The index gives the blocks' sizes in the wrong order, so the second header is found
        // only by the unpacker, which gets no more than the ceiling.
        {"XZ index lying about its blocks", read_archive("xz-lying-index.zip"),
         "refused: ZIP girdisinin XZ çözücüsü 1536 MiB bellek istiyor; bu girdi için sınır "
         "256 MiB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(take_outcome_within(64 * kMiB, c.archive), c.expected) << c.what;
    }
}

// A forged size reserves nothing: each method's entry, declared as large as an update may be, is
// refused for what its data holds within a budget far below that size, and so is a Zstandard
// frame of a few bytes that claims nearly as much content.
TEST(ZipMemory, AForgedSizeCostsNothingBeforeTheDataBacksIt) {
    const auto declared_max = [](std::string archive) {
        test::write_le(archive, test::central_field(archive, 24),
                       static_cast<std::uint32_t>(MAX_UPDATE_BYTES), 4);
        return archive;
    };
    const std::string fewer_bytes = "refused: ZIP girdisinin boyutu bildirilenle uyuşmuyor";
    std::string claimed_frame = zstd_run_frame('A', 50);
    test::write_le(claimed_frame, 5, 60 * kMiB, 4);  // the frame's content size
    // 137 bytes: 31 run-length blocks, each stating 2 MiB - 1, the most a block header can, where
    // a block makes 128 KiB at most; the first frame claims 60 MiB, the second, streamed, no size.
    constexpr std::size_t kOversizedBlock = (1U << 21) - 1;
    std::string oversized_blocks = zstd_run_frame('A', 31 * kOversizedBlock, {}, kOversizedBlock);
    test::write_le(oversized_blocks, 5, 60 * kMiB, 4);
    const std::string streamed_oversized_blocks =
        zstd_run_frame('A', 31 * kOversizedBlock, zstd_window(26, 0), kOversizedBlock);
    std::vector<Case> cases = {
        {"Deflate", declared_max(build_zip({ZipEntry("app.exe", test::program_text(), 8)})),
         fewer_bytes},
        {"Zstandard", declared_max(zstd_archive("MZ zstd stand-in", test::kZstdFrame)),
         fewer_bytes},
        {"Zstandard frame of 50 bytes claiming 60 MiB",
         declared_max(zstd_archive(std::string(50, 'A'), claimed_frame)),
         "refused: ZIP arşivi okunamadı"},
        {"Zstandard frame of 137 bytes claiming 60 MiB in oversized blocks",
         declared_max(zstd_archive(std::string(50, 'A'), oversized_blocks)),
         "refused: ZIP arşivi okunamadı"},
        {"streamed Zstandard frame of oversized blocks",
         declared_max(zstd_archive(std::string(50, 'A'), streamed_oversized_blocks)),
         "refused: ZIP arşivi okunamadı"},
        // LZMA's decoder, told the size, finds the end mark too early.
        {"LZMA", declared_max(read_archive("lzma.zip")), "refused: ZIP arşivi okunamadı"},
    };
    for (const char* name : {"deflate64.zip", "bzip2.zip", "xz.zip", "ppmd.zip"}) {
        cases.push_back({name, declared_max(read_archive(name)), fewer_bytes});
    }
    for (const Case& c : cases) {
        EXPECT_EQ(take_outcome_within(16 * kMiB, c.archive), c.expected) << c.what;
    }
}

// A block makes no more than its frame's largest block, the window up to 128 KiB, and zstd's own
// decoder of streams refuses one that states more: here it is damage whatever room is free, so
// that what a frame may reserve never depends on what came before it.
TEST(ZipMemory, AZstandardBlockStatingMoreThanTheLargestIsDamage) {
    constexpr std::size_t kLargest = 128 * 1024;
    const auto raw_frame = [](const std::string& content, std::uint8_t window) {
        std::string frame;
        test::put_le(frame, 0xFD2FB528, 4);
        test::put_le(frame, 0x00, 1);
        test::put_le(frame, window, 1);
        test::put_le(frame, content.size() << 3 | 1, 3);  // raw, last
        return frame + content;
    };
    const std::string window_full(1024, 'C');
    const std::string window_over(1025, 'C');
    const std::string largest(kLargest, 'C');
    const std::string largest_over(kLargest + 1, 'C');
    const std::string damage = "refused: ZIP arşivi okunamadı";
    const std::vector<Case> cases = {
        {"run of 1 KiB in a window of 1 KiB",
         zstd_archive(window_full, zstd_run_frame('C', 1024, zstd_window(10, 0))),
         read_as(window_full)},
        {"run of 1 KiB + 1 in a window of 1 KiB",
         zstd_archive(window_over, zstd_run_frame('C', 1025, zstd_window(10, 0), 1025)), damage},
        {"raw block of 1 KiB + 1 in a window of 1 KiB",
         zstd_archive(window_over, raw_frame(window_over, zstd_window(10, 0))), damage},
        {"run of 128 KiB in a window of 1 MiB",
         zstd_archive(largest, zstd_run_frame('C', kLargest, zstd_window(20, 0))),
         read_as(largest)},
        {"run of 128 KiB + 1 in a window of 1 MiB",
         zstd_archive(largest_over,
                      zstd_run_frame('C', kLargest + 1, zstd_window(20, 0), kLargest + 1)),
         damage},
        {"run of 128 KiB + 1 in a frame of that size",
         zstd_archive(largest_over, zstd_run_frame('C', kLargest + 1, {}, kLargest + 1)), damage},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(take_outcome(c.archive), c.expected) << c.what;
    }
}

// The buffer starts at four times the compressed size (64 KiB at least) and doubles up to the
// declared size: contents on either side of those steps come out whole from the decoders that
// write straight into it. Runs of letters compress far more than four times, so they grow.
TEST(ZipMemory, ContentOfEverySizeGrowsIntoPlace) {
    std::minstd_rand random(31);
    for (const std::size_t size : {1UL, 65535UL, 65536UL, 65537UL, 131073UL, 1000003UL}) {
        std::string runs;
        while (runs.size() < size)
            runs.append(1 + random() % 64, static_cast<char>('a' + random() % 26));
        runs.resize(size);
        const std::string same(size, 'C');
        const std::vector<Case> cases = {
            {"Deflate", build_zip({ZipEntry("app.exe", runs, 8)}), read_as(runs)},
            {"Zstandard with its size", zstd_archive(same, zstd_run_frame('C', size)),
             read_as(same)},
            {"Zstandard streamed",
             zstd_archive(same, zstd_run_frame('C', size, zstd_window(20, 0))), read_as(same)},
        };
        for (const Case& c : cases) {
            EXPECT_EQ(take_outcome(c.archive), c.expected) << c.what << ", " << size;
        }
    }
}

TEST(ZipMemory, AnAllocationThatFailsSaysMemoryRanOut) {
    if (!test::memory_budget_enforced()) GTEST_SKIP() << "no memory limit on this system";
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's operator new ends the process when memory runs out instead of throwing.
    constexpr bool new_throws = false;
#else
    constexpr bool new_throws = true;
#endif
    const std::string zeros(48 * kMiB, '\0');
    const struct {
        const char* what;
        std::string archive;
        std::uint64_t budget;
        bool by_new;  // the allocation that fails is operator new's, not the codec's malloc
    } cases[] = {
        {"48 MiB of Deflate output within 24 MiB", build_zip({ZipEntry("app.exe", zeros, 8)}),
         24 * kMiB, true},
        {"48 MiB of Zstandard output within 24 MiB",
         zstd_archive(zeros, zstd_run_frame('\0', zeros.size())), 24 * kMiB, true},
        {"bzip2's blocks within 1 MiB", read_archive("bzip2.zip"), 1 * kMiB, false},
    };
    for (const auto& c : cases) {
        if (c.by_new && !new_throws) continue;
        EXPECT_EQ(take_outcome_within(c.budget, c.archive),
                  "refused: ZIP girdisini açmaya bellek yetmedi")
            << c.what;
    }
}

}  // namespace
}  // namespace kx
