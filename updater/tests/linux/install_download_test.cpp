// The download and verification of a release archive against the local test server.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "kx/platform/sha256.hpp"
#include "kx/updater/update_install.hpp"
#include "linux/test_server.hpp"
#include "update_download.hpp"
#include "zip_builder.hpp"

namespace kx {
namespace {

using nlohmann::json;
using testing::TestServer;

const std::string kPath = "/Tolvin9/kestrane/releases/download/v5.8.0/kx.zip";
const std::string kZipUrl = "https://github.com" + kPath;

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

UpdateInfo release(std::string digest) {
    return UpdateInfo{"5.8.0", kZipUrl, std::move(digest), "", ""};
}

json route(json answer) {
    return {{"routes", {{kPath, std::move(answer)}}}};
}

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
    EXPECT_EQ(download_verified_archive(release(" SHA256:" + hex_sha256(archive) + "\n")), archive);

    std::string flipped = archive;
    flipped[flipped.size() / 2] ^= 0x01;
    const ArchiveFile changed(flipped);
    server.set_scenario(route({{"body_file", changed.path()}}));
    EXPECT_FALSE(download_verified_archive(release(hex_sha256(archive))));
}

TEST(UpdateDownload, MakesNoRequestWithoutAUsableDigestOrAddress) {
    TestServer server(route({{"body", "x"}}));
    EXPECT_FALSE(download_verified_archive(release("")));
    EXPECT_FALSE(download_verified_archive(release(std::string(63, 'a'))));
    UpdateInfo elsewhere = release(std::string(64, 'a'));
    elsewhere.zip_url = "https://example.com" + kPath;
    EXPECT_FALSE(download_verified_archive(elsewhere));
    EXPECT_TRUE(server.requests().empty());
}

TEST(UpdateDownload, RefusesRedirectsAwayFromTheAllowedHostsAndErrorStatuses) {
    const std::string body = "archive";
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
    const std::string largest(MAX_UPDATE_BYTES, 'A');
    const std::string digest = hex_sha256(largest);
    const json largest_body = {{"text", "A"}, {"count", MAX_UPDATE_BYTES}};
    const json one_more = {{"text", "A"}, {"count", MAX_UPDATE_BYTES + 1}};

    TestServer server(route({{"body_repeat", largest_body}}));
    const auto accepted = download_verified_archive(release(digest));
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->size(), MAX_UPDATE_BYTES);

    server.set_scenario(route({{"body_repeat", one_more}}));  // announced as 67,108,865
    EXPECT_FALSE(download_verified_archive(release(digest)));
    server.set_scenario(route({{"body_repeat", one_more}, {"no_length", true}}));
    EXPECT_FALSE(download_verified_archive(release(digest)));
}

// Until the archive's one program is known and the running executable's name is accepted,
// nothing is written anywhere: no private folder appears in the temporary folder.
TEST(InstallUpdate, FailuresBeforeStagingWriteNothing) {
    const std::string foreign = test::build_zip({{"kestrane", "#!/bin/sh\n", 8}});
    const ArchiveFile file(foreign);
    TestServer server(route({{"body_file", file.path()}}));
    std::string temporary = "/tmp/kx-tmpdir-XXXXXX";
    ASSERT_TRUE(mkdtemp(temporary.data()));
    const char* previous = std::getenv("TMPDIR");
    const std::string saved = previous ? previous : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    // No digest; a digest of other bytes; no entry named like this test program.
    for (const std::string& digest : {std::string(), hex_sha256("other"), hex_sha256(foreign)}) {
        EXPECT_EQ(install_update(release(digest)), InstallOutcome{}) << digest;
    }
    if (previous)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(std::filesystem::is_empty(temporary));
    std::filesystem::remove_all(temporary);
    EXPECT_EQ(server.requests().size(), 2u);  // the empty digest made no request
}

}  // namespace
}  // namespace kx
