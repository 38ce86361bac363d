// The release check through WinHTTP against the local HTTPS test server. The server runs on the
// Linux side (tests/windows/wine_release_check.sh starts it and this program under Wine); on its
// own, without KX_TEST_HTTPS_ADDRESS, the tests are skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "kx/platform/http_client.hpp"
#include "kx/updater/update_check.hpp"

namespace kx {
namespace {

bool server_given() {
    return std::getenv("KX_TEST_HTTPS_ADDRESS") != nullptr;
}

// The script serves a newer release at the check's address.
TEST(WineReleaseCheck, FindsTheRelease) {
    if (!server_given()) GTEST_SKIP() << "no test server";
    const auto result = check_for_update("5.7.10");
    ASSERT_TRUE(result) << result.error();
    ASSERT_TRUE(*result);
    EXPECT_EQ((*result)->version, "5.8.0");
}

// The script's second server has a certificate from another authority.
TEST(WineReleaseCheck, CertificateOfAnotherAuthorityFails) {
    const char* other = std::getenv("KX_TEST_OTHER_HTTPS_ADDRESS");
    if (!server_given() || other == nullptr) GTEST_SKIP() << "no test server";
    const std::string address = std::getenv("KX_TEST_HTTPS_ADDRESS");
    _putenv_s("KX_TEST_HTTPS_ADDRESS", other);
    const auto result = check_for_update("5.7.10");
    _putenv_s("KX_TEST_HTTPS_ADDRESS", address.c_str());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), "sunucunun sertifikası doğrulanamadı");
}

// A certificate that does not name the address's host, like one of an unknown authority, is
// refused once the handshake is done, in the callback before the request goes out, and no
// answer from that server is read.
TEST(WineReleaseCheck, CertificateForAnotherNameFails) {
    if (!server_given()) GTEST_SKIP() << "no test server";
    const auto url = platform::parse_url("https://kestrane.example/never-sent");
    const auto result = platform::http_get_body(*url, {}, 1000);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, platform::HttpFailure::Certificate);
}

// The server sends one byte a second, well within the read time-out.
TEST(WineReleaseCheck, ATrickleEndsAtTheDeadline) {
    if (!server_given()) GTEST_SKIP() << "no test server";
    platform::HttpSettings settings;
    settings.total_timeout = std::chrono::seconds(3);
    const auto result =
        platform::http_get_body(*platform::parse_url("https://github.com/trickle"), settings, 1000);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "zaman aşımı (toplam süre doldu)");
}

// A server that keeps the handshake or the headers going with a byte every half second, each
// well within the read time-out, is cut off at the deadline of the whole transfer as well.
TEST(WineReleaseCheck, TheDeadlineCoversTheHandshakeAndTheHeaders) {
    const char* trickling_handshake = std::getenv("KX_TEST_TRICKLE_HTTPS_ADDRESS");
    if (!server_given() || trickling_handshake == nullptr) GTEST_SKIP() << "no test server";
    const std::string address = std::getenv("KX_TEST_HTTPS_ADDRESS");
    const struct {
        const char* phase;
        const char* server;
        const char* path;
    } cases[] = {
        {"TLS handshake", trickling_handshake, "/"},
        {"headers", address.c_str(), "/trickle-head"},
    };
    platform::HttpSettings settings;
    settings.total_timeout = std::chrono::seconds(3);
    for (const auto& c : cases) {
        _putenv_s("KX_TEST_HTTPS_ADDRESS", c.server);
        const auto url = platform::parse_url(std::string("https://github.com") + c.path);
        const auto started = std::chrono::steady_clock::now();
        const auto result = platform::http_get_body(*url, settings, 1000);
        const auto took = std::chrono::steady_clock::now() - started;
        _putenv_s("KX_TEST_HTTPS_ADDRESS", address.c_str());
        ASSERT_FALSE(result) << c.phase;
        EXPECT_EQ(result.error().message, "zaman aşımı (toplam süre doldu)") << c.phase;
        EXPECT_LT(took, std::chrono::seconds(8)) << c.phase;
    }
}

TEST(WineReleaseCheck, RedirectLimit) {
    if (!server_given()) GTEST_SKIP() << "no test server";
    const auto url = platform::parse_url("https://api.github.com/hop1");
    const auto two = platform::http_get_body(*url, {}, 1000);
    ASSERT_TRUE(two) << two.error().message;
    EXPECT_EQ(two->body, "end");
    const auto three =
        platform::http_get_body(*platform::parse_url("https://api.github.com/hop0"), {}, 1000);
    ASSERT_FALSE(three);
    EXPECT_EQ(three.error().kind, platform::HttpFailure::Redirects);
}

}  // namespace
}  // namespace kx
