// The release check and its HTTPS client against the local test server.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "kx/updater/update_check.hpp"
#include "linux/test_server.hpp"
#include "update_download.hpp"
#include "update_http.hpp"

namespace kx {
namespace {

using nlohmann::json;
using testing::release_scenario;
using testing::TestServer;

const std::string HEX(64, 'a');

json newer_release() {
    return {{"tag_name", "v5.8.0"},
            {"assets",
             {{{"name", "kx.zip"},
               {"browser_download_url", "https://github.com/Tolvin9/kestrane/releases/download/v5.8.0/kx.zip"},
               {"digest", "sha256:" + HEX}}}}};
}

json answer(const json& body) { return {{"body", body.dump()}}; }

const json* header(const json& request, std::string_view name) {
    for (const auto& pair : request["headers"]) {
        if (pair[0] == name) return &pair[1];
    }
    return nullptr;
}

TEST(ReleaseCheckServer, FindsReleaseWithTheExactRequest) {
    TestServer server(release_scenario(answer(newer_release())));
    const auto result = check_for_update("5.7.10");
    ASSERT_TRUE(result) << result.error();
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->version, "5.8.0");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    const json& request = requests[0];
    EXPECT_EQ(request["method"], "GET");
    EXPECT_EQ(request["path"], "/repos/Tolvin9/kestrane/releases/latest");
    std::vector<std::string> names;
    for (const auto& pair : request["headers"]) names.push_back(pair[0]);
    // The client's own headers, then ours in the order given; no credentials, no cookies.
    EXPECT_EQ(names, (std::vector<std::string>{"Host", "Accept-Encoding", "User-Agent", "Accept"}));
    EXPECT_EQ(*header(request, "Host"), "api.github.com");
    EXPECT_EQ(*header(request, "User-Agent"), "Kestrane-UpdateChecker");
    EXPECT_EQ(*header(request, "Accept"), "application/vnd.github+json");
    EXPECT_EQ(*header(request, "Accept-Encoding"), "gzip");
}

TEST(ReleaseCheckServer, DecodesGzipAnswers) {
    json gzipped = answer(newer_release());
    gzipped["gzip"] = true;
    TestServer server(release_scenario(gzipped));
    const auto result = check_for_update("5.7.10");
    ASSERT_TRUE(result) << result.error();
    EXPECT_TRUE(*result);
}

TEST(ReleaseCheckServer, AnswersWithoutRelease) {
    TestServer server(json{{"routes", json::object()}});  // every path answers 404
    const auto not_found = check_for_update("5.7.10");
    ASSERT_TRUE(not_found) << not_found.error();
    EXPECT_FALSE(*not_found);

    server.set_scenario(release_scenario({{"status", 500}, {"body", "{}"}}));
    const auto server_error = check_for_update("5.7.10");
    ASSERT_FALSE(server_error);
    EXPECT_EQ(server_error.error(), "sunucu 500 yanıtı verdi");
}

TEST(ReleaseCheckServer, RedirectLimit) {
    const std::string latest = "/repos/Tolvin9/kestrane/releases/latest";
    json routes = {{latest, {{"redirect", "/hop1"}}},
                   {"/hop1", {{"status", 301}, {"redirect", "https://api.github.com/hop2"}}},
                   {"/hop2", answer(newer_release())}};
    TestServer server(json{{"routes", routes}});
    const auto two_redirects = check_for_update("5.7.10");
    ASSERT_TRUE(two_redirects) << two_redirects.error();
    EXPECT_TRUE(*two_redirects);

    routes["/hop2"] = {{"status", 307}, {"redirect", "/hop3"}};
    routes["/hop3"] = answer(newer_release());
    server.set_scenario({{"routes", routes}});
    const auto three_redirects = check_for_update("5.7.10");
    ASSERT_FALSE(three_redirects);
    EXPECT_EQ(three_redirects.error(), "çok fazla yönlendirme");
    EXPECT_EQ(server.requests().size(), 3u + 3u);  // the third hop is never asked for
}

TEST(ReleaseCheckServer, RedirectsThatLeaveTheAllowedHostsFail) {
    for (const std::string target :
         {"http://api.github.com/x", "https://evil.example/x", "https://github.com/x"}) {
        TestServer server(release_scenario({{"redirect", target}}));
        const auto result = check_for_update("5.7.10");
        ASSERT_FALSE(result) << target;
        EXPECT_EQ(result.error(), "izin verilmeyen adrese yönlendirme") << target;
        EXPECT_EQ(server.requests().size(), 1u) << target;
    }
    // Downloads may move between the allowed hosts, and only between them.
    TestServer server(json{{"routes",
                        {{"/a", {{"redirect", "https://objects.githubusercontent.com/b"}}},
                         {"/b", {{"body", "zip"}}},
                         {"/c", {{"redirect", "https://api.github.com/b"}}}}}});
    const auto settings = update_download_settings(UPDATE_DOWNLOAD_DEADLINE);
    const auto moved = platform::http_get_body(*platform::parse_url("https://github.com/a"),
                                               settings, 100);
    ASSERT_TRUE(moved) << moved.error().message;
    EXPECT_EQ(moved->body, "zip");
    EXPECT_EQ(moved->head.final_url.href(), "https://objects.githubusercontent.com/b");
    const auto refused = platform::http_get_body(*platform::parse_url("https://github.com/c"),
                                                 settings, 100);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().kind, platform::HttpFailure::RefusedHost);
}

TEST(ReleaseCheckServer, CertificateOfAnotherAuthorityFails) {
    TestServer server(release_scenario(answer(newer_release())), /*other_authority=*/true);
    const auto result = check_for_update("5.7.10");
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "sunucunun sertifikası doğrulanamadı");
}

// A certificate that does not name the address's host never receives the request.
TEST(ReleaseCheckServer, CertificateForAnotherNameFails) {
    TestServer server(json{{"routes", {{"/never-sent", {{"body", "x"}}}}}});
    const auto result = platform::http_get_body(
        *platform::parse_url("https://kestrane.example/never-sent"), {}, 10);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, platform::HttpFailure::Certificate);
    EXPECT_TRUE(server.requests().empty());
}

TEST(ReleaseCheckServer, AnswerAboveOneMebibyteFails) {
    // A valid document padded past the limit, with and without a declared length.
    const std::string padded = "{\"pad\": \"" + std::string(MAX_RELEASE_DOCUMENT_BYTES, 'x') + "\"}";
    for (const bool declared : {true, false}) {
        TestServer server(release_scenario({{"body", padded}, {"no_length", !declared}}));
        const auto result = check_for_update("5.7.10");
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), "yanıt çok büyük");
    }
}

TEST(ReleaseCheckServer, ProxyVariablesAreIgnored) {
    TestServer server(release_scenario(answer(newer_release())));
    // A proxy that would refuse every connection.
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "all_proxy", "ALL_PROXY"}) {
        setenv(name, "http://127.0.0.1:9", 1);
    }
    const auto result = check_for_update("5.7.10");
    for (const char* name : {"https_proxy", "HTTPS_PROXY", "http_proxy", "all_proxy", "ALL_PROXY"}) {
        unsetenv(name);
    }
    ASSERT_TRUE(result) << result.error();
    EXPECT_TRUE(*result);
}

TEST(ReleaseCheckServer, StallingServerHitsTheReadTimeOut) {
    json stalled = answer(newer_release());
    stalled["stall"] = 40;
    TestServer server(release_scenario(stalled));
    const auto start = std::chrono::steady_clock::now();
    const auto result = check_for_update("5.7.10");
    const auto waited = std::chrono::steady_clock::now() - start;
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "zaman aşımı");
    EXPECT_GE(waited, std::chrono::seconds(15));
    EXPECT_LT(waited, std::chrono::seconds(25));
}

TEST(ReleaseCheckServer, ThreadBodiesStoreTheirOutcome) {
    TestServer server(release_scenario(answer(newer_release())));
    const UpdateSlot slot = make_update_slot();
    run_startup_update_check(slot);
    ASSERT_TRUE(slot->read());
    EXPECT_EQ(slot->read()->version, "5.8.0");

    // A failed manual check says so instead of reporting that there is no release.
    server.stop();
    run_manual_update_check(slot);
    EXPECT_FALSE(slot->read());
    EXPECT_EQ(update_status_text(true, slot),
              "Güncelleme kontrol edilemedi: bağlantı kurulamadı");
    // The start-up check stays silent on failure and keeps what the slot holds.
    slot->store(UpdateInfo{"9", "z", "", "", ""});
    run_startup_update_check(slot);
    EXPECT_EQ(slot->read()->version, "9");
}

}  // namespace
}  // namespace kx
