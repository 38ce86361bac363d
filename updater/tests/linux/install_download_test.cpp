// The download and verification of a release archive against the local test server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>

#include "install_target.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"
#include "kx/platform/sha256.hpp"
#include "kx/platform/staging_files.hpp"
#include "kx/updater/update_install.hpp"
#include "linux/allocation_limit.hpp"
#include "linux/test_server.hpp"
#include "update_archive.hpp"
#include "update_download.hpp"
#include "zip_builder.hpp"

namespace kx {
namespace {

using nlohmann::json;
using testing::TestServer;

// The routes and the release address share this path, so a scenario built by route() answers
// exactly the download the release names.
const std::string kPath = "/Tolvin9/kestrane/releases/download/v5.8.0/kx.zip";
const std::string kZipUrl = "https://github.com" + kPath;

// Lower-case hex, two digits per byte with the high nibble first: the byte 0xa5 gives "a5".
// value() assumes the digest can be computed.
std::string hex_sha256(std::string_view bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    const auto digest = platform::sha256(bytes).value();
    for (std::uint8_t byte : digest) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// Only the digest varies; the version and the address are those the test server routes.
UpdateInfo release(std::string digest) {
    return UpdateInfo{"5.8.0", kZipUrl, std::move(digest), "", ""};
}

json route(json answer) {
    return {{"routes", {{kPath, std::move(answer)}}}};
}

// Puts the bytes in a fresh file under /tmp for scenarios that serve a file by its path, and
// removes the file on destruction. mkstemp makes the name unique, and the descriptor is closed at
// once because the file is rewritten by name.
class ArchiveFile {
public:
    explicit ArchiveFile(const std::string& bytes) {
        std::string pattern = "/tmp/kx-archive-XXXXXX";
        const int fd = mkstemp(pattern.data());
        close(fd);
        path_ = pattern;
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~ArchiveFile() { std::filesystem::remove(path_); }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(UpdateDownload, GivesTheArchiveWhoseDigestMatches) {
    const std::string archive = test::build_zip({{"Kestrane.exe", "MZ new", 8}});
    const ArchiveFile file(archive);
    TestServer server(route({{"body_file", file.path()}}));
    // The digest comes with a leading blank, a "SHA256:" prefix and a trailing newline, and it
    // must still be accepted.
    EXPECT_EQ(download_verified_archive(release(" SHA256:" + hex_sha256(archive) + "\n")), archive);

    std::string flipped = archive;
    // Flipping the lowest bit of the middle byte changes the digest but not the size, so only the
    // digest comparison can turn the archive away.
    flipped[flipped.size() / 2] ^= 0x01;
    const ArchiveFile changed(flipped);
    server.set_scenario(route({{"body_file", changed.path()}}));
    const auto mismatch = download_verified_archive(release(hex_sha256(archive)));
    ASSERT_FALSE(mismatch);
    EXPECT_EQ(mismatch.error(), "arşivin SHA-256 özeti beklenenle uyuşmuyor");
}

TEST(UpdateDownload, MakesNoRequestWithoutAUsableDigestOrAddress) {
    TestServer server(route({{"body", "x"}}));
    // Both an empty digest and 63 hex digits (one short of SHA-256's 64) are refused before any
    // request is made.
    for (const std::string& digest : {std::string(), std::string(63, 'a')}) {
        const auto refused = download_verified_archive(release(digest));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), "sürümün SHA-256 özeti yok ya da okunamadı");
    }
    UpdateInfo elsewhere = release(std::string(64, 'a'));
    // The same path on another host is refused by the host alone. The last check shows that none
    // of the three attempts reached the server.
    elsewhere.zip_url = "https://example.com" + kPath;
    const auto refused = download_verified_archive(elsewhere);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "izin verilmeyen indirme adresi");
    EXPECT_TRUE(server.requests().empty());
}

TEST(UpdateDownload, RefusesRedirectsAwayFromTheAllowedHostsAndErrorStatuses) {
    const std::string body = "archive";
    // A redirect to a host outside the allowed ones fails. The next scenario shows that a redirect
    // to the object host is followed, and that the server's "/kx.zip" route answers it.
    TestServer server(route({{"redirect", "https://localhost/kx.zip"}}));
    EXPECT_FALSE(download_verified_archive(release(hex_sha256(body))));

    json routes = {{"routes",
                    {{kPath, {{"redirect", "https://objects.githubusercontent.com/kx.zip"}}},
                     {"/kx.zip", {{"body", body}}}}}};
    server.set_scenario(routes);
    EXPECT_EQ(download_verified_archive(release(hex_sha256(body))), body);

    server.set_scenario(route({{"status", 404}, {"body", body}}));
    EXPECT_FALSE(download_verified_archive(release(hex_sha256(body))));
}

TEST(UpdateDownload, KeepsToTheSizeLimit) {
    // Exactly MAX_UPDATE_BYTES passes. One byte more is refused both when the length is announced
    // in advance and when it is found only while reading.
    const std::string largest(MAX_UPDATE_BYTES, 'A');
    const std::string digest = hex_sha256(largest);
    const json largest_body = {{"text", "A"}, {"count", MAX_UPDATE_BYTES}};
    const json one_more = {{"text", "A"}, {"count", MAX_UPDATE_BYTES + 1}};

    TestServer server(route({{"body_repeat", largest_body}}));
    const auto accepted = download_verified_archive(release(digest));
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->size(), MAX_UPDATE_BYTES);

    // Announced as 67,108,865, then not announced at all.
    for (const bool announced : {true, false}) {
        server.set_scenario(route({{"body_repeat", one_more}, {"no_length", !announced}}));
        const auto refused = download_verified_archive(release(digest));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error(), "arşiv 64 MiB sınırını aşıyor");
    }
}

// A server that keeps the transfer alive with one record every second, well within the read
// time-out, is cut off at the deadline of the whole download.
TEST(UpdateDownload, ATrickleEndsAtTheDeadline) {
    const std::string body(30, 'A');
    TestServer server(route({{"body", body}, {"trickle", 1}}));
    // A deadline of three seconds, passed here in place of the default, ends the trickle quickly.
    const auto cut = download_verified_archive(release(hex_sha256(body)), std::chrono::seconds(3));
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error(), "zaman aşımı (toplam süre doldu)");
}

// Points the temporary folder of the process at a fresh folder for the life of the object.
class TemporaryFolder {
public:
    // mkdtemp creates the folder. Any earlier TMPDIR is kept, so the destructor can restore it, or
    // unset the variable when there was none.
    TemporaryFolder() {
        std::string pattern = "/tmp/kx-tmpdir-XXXXXX";
        path_ = mkdtemp(pattern.data());
        if (const char* previous = std::getenv("TMPDIR")) previous_ = previous;
        setenv("TMPDIR", path_.c_str(), 1);
    }
    ~TemporaryFolder() {
        if (previous_)
            setenv("TMPDIR", previous_->c_str(), 1);
        else
            unsetenv("TMPDIR");
        // Removes the folder together with whatever the attempts and the test servers left in it.
        std::filesystem::remove_all(path_);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<std::string> previous_;
};

// Every failure comes back with its reason for the notice. Until the archive's one program is
// known and the running executable's name is accepted nothing is written, and the folders that
// earlier attempts staged are gone once an attempt starts.
TEST(InstallUpdate, EveryFailureTellsItsReasonAndStagesNothing) {
    const TemporaryFolder temporary;
    // A folder as an earlier attempt would have staged it, with a file inside; the last check of
    // the test expects it to be gone.
    const auto earlier = platform::create_private_folder(temporary.path(), "kx-guncelle-").value();
    ASSERT_TRUE(platform::write_file(earlier / "kx-yeni", "old"));

    const std::string foreign = test::build_zip({{"kestrane", "#!/bin/sh\n", 8}});
    const std::string not_a_zip = "not an archive";
    const ArchiveFile foreign_file(foreign);
    const ArchiveFile not_a_zip_file(not_a_zip);
    // The reader's own reason for bytes that are not a ZIP archive, taken from
    // take_update_executable, so the case does not depend on its wording.
    const auto reader_reason =
        take_update_executable(not_a_zip, [](std::string_view) { return true; }).error();
    const struct {
        const char* name;
        json scenario;
        std::string digest;
        std::string reason;
    } cases[] = {
        {"no digest", route({{"body", "x"}}), "", "sürümün SHA-256 özeti yok ya da okunamadı"},
        {"other bytes", route({{"body_file", foreign_file.path()}}), hex_sha256("other"),
         "arşivin SHA-256 özeti beklenenle uyuşmuyor"},
        {"no program named like this one", route({{"body_file", foreign_file.path()}}),
         hex_sha256(foreign), "arşivde program yok"},
        {"not an archive", route({{"body_file", not_a_zip_file.path()}}), hex_sha256(not_a_zip),
         reader_reason},
        {"missing", route({{"status", 404}, {"body", "Not Found"}}), hex_sha256(foreign),
         "sunucu 404 yanıtı verdi"},
        {"sent elsewhere", route({{"redirect", "https://localhost/kx.zip"}}), hex_sha256(foreign),
         "izin verilmeyen adrese yönlendirme"},
    };
    TestServer server(route({}));
    for (const auto& c : cases) {
        server.set_scenario(c.scenario);
        const InstallOutcome outcome = install_update(release(c.digest));
        EXPECT_EQ(outcome.failure, c.reason) << c.name;
        EXPECT_FALSE(outcome.restart_pending) << c.name;
        EXPECT_FALSE(outcome.staged_copy) << c.name;
    }
    EXPECT_EQ(server.requests().size(), std::size(cases) - 1);  // the empty digest asked nothing
    server.stop();
    // With the server stopped, the connection itself fails.
    EXPECT_EQ(install_update(release(hex_sha256(foreign))).failure, "bağlantı kurulamadı");
    // This server's certificate cannot be verified by the download, and the failure names the
    // certificate.
    const TestServer stranger(route({}), /*other_authority=*/true);
    EXPECT_EQ(install_update(release(hex_sha256(foreign))).failure,
              "sunucunun sertifikası doğrulanamadı");
    // The test servers keep their own files there too; no attempt staged anything.
    EXPECT_TRUE(platform::own_private_folders(temporary.path(), "kx-guncelle-").empty());
}

// What can be known without the archive refuses the install before anything is downloaded.
TEST(InstallUpdate, RefusesAProgramNameOutsideTheRuleBeforeTheDownload) {
    const TemporaryFolder temporary;
    const std::string archive = test::build_zip({{"kestrane (2)", "#!/bin/sh\n", 8}});
    const ArchiveFile file(archive);
    TestServer server(route({{"body_file", file.path()}}));
    // Even "kestrane (2)", which the archive does hold, is refused. The rule looks at the running
    // program's name alone, so no request is made.
    for (const char* name : {"kestrane (2)", "kx-yeni"}) {
        const InstallOutcome outcome = install_update_from(
            release(hex_sha256(archive)), temporary.path() / "app" / name, temporary.path());
        EXPECT_EQ(outcome.failure, "programın dosya adı güncellemeye uygun değil") << name;
    }
    EXPECT_TRUE(server.requests().empty());
}

// The install thread's outcome names a memory shortage, where the download's buffer or the
// program taken out of the archive could not be held.
TEST(InstallUpdate, AMemoryShortageSaysSo) {
    const TemporaryFolder temporary;
    const std::string running = platform::running_executable_path()->filename().string();
    // The third field is the method: 0 stores the 3 MiB as they are, so under a 1 MiB limit the
    // download itself cannot be held. 8 compresses the 16 MiB of zeros, which makes the archive
    // small enough to download under 8 MiB, but the content read out of it is not.
    const std::string large = test::build_zip({{running, std::string(3 << 20, 'x'), 0}});
    const std::string packed = test::build_zip({{running, std::string(16 << 20, '\0'), 8}});
    const ArchiveFile large_file(large);
    const ArchiveFile packed_file(packed);
    const struct {
        const char* name;
        const ArchiveFile& file;
        const std::string& archive;
        std::size_t limit;
    } cases[] = {
        {"the download", large_file, large, 1 << 20},
        {"the program", packed_file, packed, 8 << 20},
    };
    TestServer server(route({}));
    for (const auto& c : cases) {
        server.set_scenario(route({{"body_file", c.file.path()}}));
        const DownloadSlot slot = make_download_slot();
        {
            // The limit covers only the install call. Leaving the scope restores the previous
            // limit before slot->read() and the assertions allocate. The take on a fresh slot
            // succeeds, so it is dereferenced without a check.
            const testing::AllocationLimit limit(c.limit);
            run_update_install(release(hex_sha256(c.archive)), *InstallClaim::take(slot));
        }
        const auto outcome = slot->read();
        ASSERT_TRUE(outcome) << c.name;
        // Only the word "bellek" is checked, so a message from either the download or the archive
        // reader passes.
        EXPECT_THAT(outcome->failure, ::testing::HasSubstr("bellek")) << c.name;
        EXPECT_FALSE(outcome->staged_copy) << c.name;
    }
}

}  // namespace
}  // namespace kx
