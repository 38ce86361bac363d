// The rules that decide whether a release is offered: versions, hosts, digests and the document.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kx/updater/release_document.hpp"
#include "kx/updater/sha256_text.hpp"
#include "kx/updater/update_url.hpp"
#include "kx/updater/version_compare.hpp"

namespace kx {
namespace {

using nlohmann::json;

const std::string HEX = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
const std::string ZIP_URL = "https://github.com/Tolvin9/kestrane/releases/download/v5.8/kx.zip";
const std::string SUM_URL = "https://github.com/Tolvin9/kestrane/releases/download/v5.8/kx.sha256";

json zip_asset(const std::string& name = "kx.zip", const std::string& digest = "sha256:" + HEX) {
    json asset = {{"name", name}, {"browser_download_url", ZIP_URL}};
    if (!digest.empty()) asset["digest"] = digest;
    return asset;
}

json sum_asset() {
    return {{"name", "kx.sha256"}, {"browser_download_url", SUM_URL}};
}

json release(const std::string& tag, json assets = json::array({zip_asset()})) {
    return {{"tag_name", tag}, {"prerelease", false}, {"assets", assets}, {"body", "notlar"}};
}

TEST(VersionCompare, PartsAndOrder) {
    EXPECT_EQ(parse_version("5..7"), (std::vector<std::uint64_t>{5, 0, 7}));
    EXPECT_EQ(parse_version("5.7."), (std::vector<std::uint64_t>{5, 7, 0}));
    EXPECT_EQ(parse_version(""), (std::vector<std::uint64_t>{0}));
    EXPECT_EQ(parse_version(" vV5.7.10-beta "), (std::vector<std::uint64_t>{5, 7, 10, 0}));
    EXPECT_EQ(parse_version("5_7+1"), (std::vector<std::uint64_t>{5, 7, 1}));
    EXPECT_EQ(parse_version("18446744073709551615.18446744073709551616"),
              (std::vector<std::uint64_t>{18446744073709551615ull, 0}));
    EXPECT_EQ(parse_version("٥.7"), (std::vector<std::uint64_t>{0, 7}));  // digits beyond ASCII

    struct Case {
        const char* tag;
        bool newer;
    };
    for (const auto& [tag, newer] : std::vector<Case>{{"5.7.10", false},
                                                      {"05.7.10", false},
                                                      {"v5.7.10", false},
                                                      {"5.7.11", true},
                                                      {"v5.7.11", true},
                                                      {"5.8", true},
                                                      {"6", true},
                                                      {"5.7.10.1", true},
                                                      {"5.7.9", false},
                                                      {"5.7", false},
                                                      {"5.7.10-beta", false},
                                                      {"5.7.10+1", true}}) {
        EXPECT_EQ(is_newer_version(tag, "5.7.10"), newer) << tag;
    }
}

TEST(UpdateUrl, AllowList) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const auto& [url, allowed] : std::vector<Case>{
             {"https://github.com/a/b.zip", true},
             {"https://objects.githubusercontent.com/x?y=1#z", true},
             {"https://release-assets.githubusercontent.com/x", true},
             {"HTTPS://GitHub.COM/a", true},
             {"https://github.com:8443/a", true},
             {"https://user:pass@github.com/a", true},
             {"https://github.com", true},
             {"https://github%2Ecom/a", true},  // the host is read percent-decoded
             {"http://github.com/a", false},
             {"ftp://github.com/a", false},
             {"https://evilgithub.com/a", false},
             {"https://github.com.evil.com/a", false},
             {"https://api.github.com/a", false},
             {"https://140.82.121.4/a", false},
             {"https://0x8c.0x52.0x79.0x04/a", false},
             {"https://[::1]/a", false},
             {"https://evil.com\\@github.com/a", false},  // "\" ends the host: evil.com
             {"https://github.com@evil.com/a", false},
             {"https://github.com./a", false},
             {"https://gıthub.com/a", false},
             {"github.com/a", false},
             {"https://", false},
             {"https://github.com:99999/a", false},
             {"", false}}) {
        EXPECT_EQ(is_allowed_update_url(url), allowed) << url;
    }
}

TEST(Sha256Text, Forms) {
    const auto expected = parse_sha256_text(HEX);
    ASSERT_TRUE(expected);
    EXPECT_EQ((*expected)[0], 0x01);
    EXPECT_EQ((*expected)[31], 0xef);
    std::string upper = HEX;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string& text :
         std::vector<std::string>{HEX, upper, "sha256:" + HEX, "SHA256:" + upper,
                                  "  " + HEX + "  kestrane.zip\n", "\u00a0" + HEX + "\u3000x"}) {
        EXPECT_EQ(parse_sha256_text(text), expected) << text;
    }
    for (const std::string& text : std::vector<std::string>{
             HEX.substr(1), HEX + "0", HEX.substr(2) + "zz", "", "   ", "sha256:sha256:" + HEX,
             "sha256: " + HEX, HEX.substr(0, 63) + "\u00e7"}) {
        EXPECT_FALSE(parse_sha256_text(text)) << text;
    }
}

TEST(ReleaseDocument, OfferedRelease) {
    const auto info = evaluate_release(release("v5.8"), "5.7.10");
    ASSERT_TRUE(info);
    EXPECT_EQ(*info, (UpdateInfo{"5.8", ZIP_URL, HEX, "", "notlar"}));

    const auto mixed = evaluate_release(release("vVvV5.8"), "5.7.10");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->version, "5.8");
    // A blank before the letter stays in the version; the comparison trims it.
    const auto blank = evaluate_release(release(" v5.8"), "5.7.10");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->version, " v5.8");
}

TEST(ReleaseDocument, RefusedDocuments) {
    json prerelease = release("5.8");
    prerelease["prerelease"] = true;
    json no_tag = release("5.8");
    no_tag.erase("tag_name");
    json numeric_tag = release("5.8");
    numeric_tag["tag_name"] = 5.8;
    json no_assets = release("5.8");
    no_assets.erase("assets");
    const std::vector<std::pair<const char*, json>> cases = {
        {"array", json::array({release("5.8")})},
        {"empty object", json::object()},
        {"prerelease", prerelease},
        {"no tag", no_tag},
        {"tag not a string", numeric_tag},
        {"tag of letters only", release("vVv")},
        {"equal version", release("5.7.10")},
        {"older version", release("5.7.9")},
        {"no assets", no_assets},
        {"empty assets", release("5.8", json::array())},
        {"assets not an array", release("5.8", json::object())},
        {"two archives", release("5.8", {zip_asset("a.zip"), zip_asset("b.zip")})},
        {"archive only in capitals", release("5.8", {zip_asset("app.ZIP")})},
        {"archive from another host",
         release("5.8", {{{"name", "kx.zip"},
                          {"browser_download_url", "https://example.com/kx.zip"},
                          {"digest", "sha256:" + HEX}}})},
        {"archive without address", release("5.8", {{{"name", "kx.zip"}, {"digest", HEX}}})},
        {"no digest and no digest file", release("5.8", {zip_asset("kx.zip", "")})},
        {"63 digits", release("5.8", {zip_asset("kx.zip", "sha256:" + HEX.substr(1))})},
        {"65 digits, digest file beside",
         release("5.8", {zip_asset("kx.zip", "sha256:" + HEX + "0"), sum_asset()})},
        {"non-hex digit, digest file beside",
         release("5.8", {zip_asset("kx.zip", "sha256:" + HEX.substr(1) + "g"), sum_asset()})},
        {"two digest files, no digest",
         release("5.8", {zip_asset("kx.zip", ""), sum_asset(), sum_asset()})},
        {"digest file from another host",
         release("5.8", {zip_asset(),
                         {{"name", "kx.sha256"},
                          {"browser_download_url", "http://github.com/kx.sha256"}}})},
    };
    for (const auto& [name, document] : cases) {
        EXPECT_FALSE(evaluate_release(document, "5.7.10")) << name;
    }
}

TEST(ReleaseDocument, LenientMembers) {
    json string_prerelease = release("5.8");
    string_prerelease["prerelease"] = "true";
    EXPECT_TRUE(evaluate_release(string_prerelease, "5.7.10"));

    json no_body = release("5.8");
    no_body["body"] = nullptr;
    EXPECT_EQ(evaluate_release(no_body, "5.7.10")->notes, "");

    // Only the first is an archive: names are compared with their case.
    EXPECT_TRUE(
        evaluate_release(release("5.8", {zip_asset("app.zip"), zip_asset("app.ZIP")}), "5.7.10"));
    // Two digest files count as none, so the archive's own digest carries the release.
    const auto two_files =
        evaluate_release(release("5.8", {zip_asset(), sum_asset(), sum_asset()}), "5.7.10");
    ASSERT_TRUE(two_files);
    EXPECT_EQ(two_files->sha256_url, "");
    // A digest file alone is enough to offer the release.
    const auto file_only =
        evaluate_release(release("5.8", {zip_asset("kx.zip", ""), sum_asset()}), "5.7.10");
    ASSERT_TRUE(file_only);
    EXPECT_EQ(file_only->digest, "");
    EXPECT_EQ(file_only->sha256_url, SUM_URL);
}

TEST(ReleaseDocument, DigestNormalising) {
    std::string upper = HEX;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The prefix is removed only in lower case; the whole text is lower-cased afterwards.
    EXPECT_EQ(asset_digest(zip_asset("kx.zip", "SHA256:" + upper)), "sha256:" + HEX);
    EXPECT_EQ(asset_digest(zip_asset("kx.zip", "sha256: " + upper + " ")), HEX);
    EXPECT_EQ(asset_digest(json::array()), "");
    const auto info =
        evaluate_release(release("5.8", {zip_asset("kx.zip", "SHA256:" + upper)}), "5.7.10");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->digest, "sha256:" + HEX);
    EXPECT_EQ(asset_download_url(json{{"browser_download_url", 3}}), "");
}

}  // namespace
}  // namespace kx
