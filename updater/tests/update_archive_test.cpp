/*
 * Tests take_update_executable, which takes a ZIP archive as bytes and returns the decoded content
 * of the single top-level entry that the candidate predicate accepts, or a reason for refusing it.
 * The tests also cover is_safe_executable_name. build_zip makes each archive, and ZipEntry's
 * builder calls forge a size, CRC, method, local name or Unix mode so that each case breaks one
 * thing. Some tests instead patch bytes of the end record at their fixed ZIP offsets. A case
 * expects either the exact content or a refusal, and take_outcome compares the refusal's wording
 * where it matters.
 */
#include "update_archive.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "executable_name.hpp"
#include "kx/updater/update_install.hpp"
#include "take_outcome.hpp"
#include "zip_builder.hpp"
#include "zip_fixtures.hpp"

namespace kx {
namespace {

using test::build_zip;
using test::ZipEntry;

// Accepts any name ending in ".exe" in any ASCII case, so "APP.EXE" is a candidate. Nested paths
// and names starting with dots are turned away by take_update_executable, not by this predicate.
bool windows_candidate(std::string_view name) {
    return ends_with_ascii_ci(name, ".exe");
}

struct ArchiveCase {
    const char* what;
    std::vector<ZipEntry> entries;
    // Any non-null value is compared byte for byte with the result.
    const char* extracted;  // nullptr: the archive is refused
};

TEST(UpdateArchive, TakesTheOneTopLevelExecutable) {
    const std::string program = "MZ new program";
    const std::vector<ArchiveCase> cases = {
        {"only executable in a folder", {{"bin/app.exe", program}}, nullptr},
        {"backslash folder", {{"bin\\app.exe", program}}, nullptr},
        {"upper-case name beside a text",
         {ZipEntry("APP.EXE", program, 8), ZipEntry("readme.txt", "hi")},
         "MZ new program"},
        {"two executables", {{"a.exe", program}, {"b.exe", program}}, nullptr},
        {"second executable is empty", {{"a.exe", program}, {"b.exe", ""}}, nullptr},
        {"name starting with dots skipped",
         {{"..x.exe", "evil"}, {"app.exe", program}},
         "MZ new program"},
        {"only a dotted name", {{"..x.exe", program}}, nullptr},
        {"folder entry only", {{"app.exe/", ""}}, nullptr},
        {"encrypted text file",
         {ZipEntry("app.exe", program), ZipEntry("notes.txt", "x").encrypted()},
         nullptr},
        {"empty executable", {{"app.exe", ""}}, nullptr},
        {"Zstandard entry",
         {ZipEntry("app.exe", "MZ zstd stand-in", 93).stored_as(test::kZstdFrame)},
         "MZ zstd stand-in"},
        {"Zstandard entry after a skippable frame",
         {ZipEntry("app.exe", "MZ zstd stand-in", 93)
              .stored_as(std::string("\x50\x2a\x4d\x18\x03\0\0\0abc", 11) + test::kZstdFrame)},
         "MZ zstd stand-in"},
        {"truncated bzip2 entry", {ZipEntry("app.exe", program, 12).stored_as("BZh9")}, nullptr},
        {"bad CRC", {ZipEntry("app.exe", program, 8).crc_forged(0x12345678)}, nullptr},
        {"declared size smaller than data, deflated",
         {ZipEntry("app.exe", program, 8).size_forged(5)},
         nullptr},
        {"declared size smaller than data, stored",
         {ZipEntry("app.exe", program).size_forged(5)},
         nullptr},
        {"declared size larger than data",
         {ZipEntry("app.exe", program, 8).size_forged(500)},
         nullptr},
        {"damaged deflate data",
         {ZipEntry("app.exe", program, 8).stored_as("\xff\xff\xff")},
         nullptr},
        {"deflate data followed by more bytes",
         {ZipEntry("app.exe", program, 8).stored_as(test::deflate_raw(program) + "MZ")},
         nullptr},
        {"deflate data followed by zeros",
         {ZipEntry("app.exe", program, 8).stored_as(test::deflate_raw(program) + '\0')},
         nullptr},
        {"local header says stored, directory deflated",
         {ZipEntry("app.exe", program, 8).local_method_forged(0)},
         nullptr},
        {"local header says deflated, directory stored",
         {ZipEntry("app.exe", program).local_method_forged(8)},
         nullptr},
        {"local header's method differs on a text file",
         {ZipEntry("app.exe", program), ZipEntry("readme.txt", "hi").local_method_forged(8)},
         nullptr},
        {"local header names a file outside the folder",
         {ZipEntry("app.exe", program).local_name_forged("../../evil")},
         nullptr},
        {"local header's name differs on a text file",
         {ZipEntry("app.exe", program),
          ZipEntry("readme.txt", "hi").local_name_forged("README.txt")},
         nullptr},
        {"no entries", {}, nullptr},
    };
    // Each case builds a fresh archive. A refused case only checks that there is no value, so the
    // reason may differ from case to case.
    for (const ArchiveCase& c : cases) {
        const auto taken = take_update_executable(build_zip(c.entries), windows_candidate);
        if (c.extracted) {
            // The ASSERT stops at the first case that should extract but was refused, and prints
            // its reason.
            ASSERT_TRUE(taken.has_value()) << c.what << ": " << taken.error();
            EXPECT_EQ(*taken, c.extracted) << c.what;
        } else {
            EXPECT_FALSE(taken.has_value()) << c.what;
        }
    }
}

// Other readers make a link, a folder, a device or a pipe of an entry whose Unix mode says so.
TEST(UpdateArchive, TakesOnlyARegularFile) {
    // One case per Unix file type in the high mode bits, written in octal (0120000 link, 040000
    // folder, 0100000 regular file). A mode with permission bits only, such as 0644, carries no
    // type and is taken as a plain file.
    const std::string program = "MZ new program";
    const struct {
        const char* what;
        std::uint32_t mode;
        bool taken;
    } cases[] = {
        {"symbolic link", 0120777, false},   {"folder without its slash", 040755, false},
        {"character device", 020644, false}, {"block device", 060644, false},
        {"named pipe", 010600, false},       {"socket", 0140755, false},
        {"regular file", 0100755, true},     {"permissions without a file type", 0644, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            test::take_outcome(build_zip({ZipEntry("app.exe", program).made_on_unix(c.mode)})),
            c.taken ? test::read_as(program) : "refused: arşivdeki program düzenli bir dosya değil")
            << c.what;
    }
    // Entries that are no candidate are not looked at.
    const std::string beside_link =
        build_zip({ZipEntry("app.exe", program),
                   ZipEntry("lib/app.exe", "../app.exe").made_on_unix(0120777)});
    // The link sits in a subfolder, so it is not a top-level candidate. Its mode never causes a
    // refusal, and the top-level program is still returned.
    EXPECT_EQ(take_update_executable(beside_link, windows_candidate).value(), program);
}

TEST(UpdateArchive, RefusesWhatIsNotAnArchive) {
    // A valid one-entry archive. Each broken variant below removes one byte from its end or
    // removes its first 20 bytes.
    std::string archive = build_zip({{"app.exe", "MZ"}});
    for (const std::string& broken : {std::string(), std::string("PK"),
                                      archive.substr(0, archive.size() - 1), archive.substr(20)}) {
        EXPECT_FALSE(take_update_executable(broken, windows_candidate).has_value());
    }
    // A local header pointing past the end fails at opening, before any name is looked at.
    std::string moved = archive;
    // The end record is 22 bytes with no comment and comes after the single 7-byte name "app.exe".
    // The central record's fixed 46 bytes end with the little-endian local header offset. So size
    // − 22 − 7 − 1 is that offset's top byte, and 0x7f moves it far beyond the archive.
    moved[moved.size() - 22 - 7 - 1] = '\x7f';  // top byte of the entry's local header offset
    EXPECT_FALSE(take_update_executable(moved, windows_candidate).has_value());
}

// Other readers list every record from the directory's start to the end record: a record the
// end record leaves out, of its count or of the directory's size, must not hide a second
// program from this one.
TEST(UpdateArchive, RefusesARecordTheEndRecordLeavesOut) {
    // Two entries both named app.exe. Reading both records must therefore either refuse because of
    // two candidates or catch the end record's mismatch.
    const std::string two = build_zip({{"app.exe", "MZ new program"}, {"app.exe", "MZ other"}});
    const std::size_t end = two.rfind("PK\x05\x06");
    std::string uncounted = two;
    // Offsets 8 and 10 of the end record hold the two entry counts. Their low bytes change from 2
    // to 1, while both central records stay in place.
    uncounted[end + 8] = uncounted[end + 10] = '\x01';  // entries on this disk, entries in all
    EXPECT_EQ(test::take_outcome(uncounted),
              "refused: ZIP arşivinin merkez dizini bildirilenden başka kayıt içeriyor");
    std::string outside = uncounted;
    // 46 fixed bytes plus the 7-byte name is exactly one central record. The declared directory
    // then ends before the end record begins.
    test::write_le(outside, end + 12, 46 + 7, 4);  // the directory's size: its first record only
    EXPECT_EQ(test::take_outcome(outside),
              "refused: ZIP arşivinin merkez dizini, dizin sonu kaydının başladığı yerde bitmiyor");

    // Bytes after the end record are its comment, not part of the directory.
    std::string commented = build_zip({{"app.exe", "MZ new program"}});
    // The last two bytes of the end record are the comment length. Setting the low byte to 11
    // matches the 11 characters of "release 5.8" appended next.
    commented[commented.size() - 2] = 11;  // comment length
    commented += "release 5.8";
    EXPECT_EQ(take_update_executable(commented, windows_candidate).value(), "MZ new program");
}

TEST(UpdateArchive, ReadsAnExecutableNearTheSizeLimitOnlyWhenDeclaredWithinIt) {
    // 1 << 20 is 1,048,576 bytes of 'A'. It is stored with method 8 (deflate), so the whole
    // decoded size must come back.
    const std::string big(1 << 20, 'A');
    const std::string archive = build_zip({{"app.exe", big, 8}});
    EXPECT_EQ(take_update_executable(archive, windows_candidate).value().size(), big.size());
    // A declared size above the limit is refused before anything is decoded.
    const std::string forged =
        build_zip({ZipEntry("app.exe", big, 8)
                       .size_forged(static_cast<std::uint32_t>(MAX_UPDATE_BYTES + 1))});
    // The refusal depends only on the forged declared size. Decoding the real data would still
    // yield 1 MiB.
    EXPECT_FALSE(take_update_executable(forged, windows_candidate).has_value());
}

TEST(ExecutableName, AcceptsOnlyPlainAsciiNames) {
    const struct {
        const char* name;
        // Both columns run the same name. Only the required ending passed as the second argument
        // differs.
        bool windows;  // with the ".exe" ending required
        bool linux;    // without an ending required
    } cases[] = {
        {"Kestrane.exe", true, true},
        {"kestrane 5.7-10_final.EXE", true, true},
        {"kestrane", false, true},
        {"Kestrane (1).exe", false, false},
        {"Kestrane\xc4\xb1.exe", false, false},  // a dotless i
        {"a&b.exe", false, false},
        {"100%.exe", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        // Checking each name against ".exe" and against "" shows which refusals come from the
        // ending and which from the characters.
        EXPECT_EQ(is_safe_executable_name(c.name, ".exe"), c.windows) << c.name;
        EXPECT_EQ(is_safe_executable_name(c.name, ""), c.linux) << c.name;
    }
    // 196 'a' plus ".exe" is 200 bytes, and it is accepted.
    std::string name(196, 'a');
    name.append(".exe");
    EXPECT_TRUE(is_safe_executable_name(name, ".exe"));  // 200 bytes
    // At 201 bytes the name is refused even with no ending required. The characters are unchanged,
    // so the length decides.
    name.push_back('e');
    EXPECT_FALSE(is_safe_executable_name(name, ""));
}

}  // namespace
}  // namespace kx
