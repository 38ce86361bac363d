// The verdict on the API's answer and what the check threads leave in the slot.
#include "kx/updater/update_check.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kx {
namespace {

// A release document with tag v5.8 and one asset whose digest is "sha256:" followed by 64 hex
// digits. The verdict tests parse this body.
const std::string RELEASE = R"({"tag_name": "v5.8", "assets": [{"name": "kx.zip",
    "browser_download_url": "https://github.com/Tolvin9/kestrane/releases/download/v5.8/kx.zip",
    "digest": "sha256:)" + std::string(64, 'b') +
                            R"("}]})";

TEST(ReleaseAnswer, Verdicts) {
    // The body has trailing whitespace and is still read. The outer result succeeds and the inner
    // optional holds the offered release.
    const auto offered = read_release_answer(200, RELEASE + " \n", "5.7.10");
    ASSERT_TRUE(offered && *offered);
    // The leading "v" of the tag is dropped from the stored version.
    EXPECT_EQ((*offered)->version, "5.8");

    // No published release, or one the program does not take: no update, and no failure.
    for (const auto& [status, body] :
         std::vector<std::pair<int, std::string>>{{404, R"({"message": "Not Found"})"},
                                                  {200, "[" + RELEASE + "]"},
                                                  {200, R"({"tag_name": "5.7.10"})"}}) {
        // A 404 status, an array instead of an object, or a tag equal to the running version all
        // give a successful result with no update inside, not an error.
        const auto result = read_release_answer(status, body, "5.7.10");
        ASSERT_TRUE(result) << body;
        EXPECT_FALSE(*result) << body;
    }
}

TEST(ReleaseAnswer, UnreadableAnswersFail) {
    // Depth 100000. The parse has to end with a read failure rather than exhausting the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The body is more than twice MAX_RELEASE_DOCUMENT_BYTES. It is refused with its own reason,
    // distinct from the unreadable-answer reason.
    const std::string large =
        "{\"a\": \"" + std::string(2 * MAX_RELEASE_DOCUMENT_BYTES, 'x') + "\"}";
    struct Case {
        const char* name;
        int status;
        std::string body;
        const char* reason;
    };
    for (const auto& c :
         std::vector<Case>{{"not JSON", 200, "<html>", "yanıt okunamadı"},
                           {"trailing text", 200, RELEASE + " x", "yanıt okunamadı"},
                           {"empty", 200, "", "yanıt okunamadı"},
                           {"nested 100000 deep", 200, deep, "yanıt okunamadı"},
                           {"2 MiB", 200, large, "yanıt çok büyük"},
                           {"server error", 503, RELEASE, "sunucu 503 yanıtı verdi"},
                           {"forbidden", 403, "{}", "sunucu 403 yanıtı verdi"}}) {
        // A status other than 200 or 404 fails with the status in its reason, even when the body
        // is a valid release.
        const auto result = read_release_answer(c.status, c.body, "5.7.10");
        ASSERT_FALSE(result) << c.name;
        EXPECT_EQ(result.error(), c.reason) << c.name;
    }
}

TEST(CheckOutcome, SlotAndStatusLine) {
    const UpdateInfo release{"5.8.0", "https://github.com/x.zip", "", "", ""};
    const UpdateSlot slot = make_update_slot();
    // With checks switched off, the text ignores whatever the slot holds.
    EXPECT_EQ(update_status_text(false, slot), "Güncelleme kontrolü kapalı — ağ isteği yapılmaz");
    EXPECT_EQ(update_status_text(true, slot), "Yeni sürüm bulunamadı");

    // A start-up failure leaves no error in the slot, so the status still reports no new version.
    store_startup_check_result(slot, std::unexpected("zaman aşımı"));
    store_startup_check_result(slot, std::optional<UpdateInfo>{});
    EXPECT_EQ(update_status_text(true, slot), "Yeni sürüm bulunamadı");
    // Storing a release makes the status line name it with a leading "v".
    store_startup_check_result(slot, release);
    EXPECT_EQ(update_status_text(true, slot), "Yeni sürüm v5.8.0 mevcut");
    // The start-up check only ever adds a release.
    store_startup_check_result(slot, std::optional<UpdateInfo>{});
    EXPECT_TRUE(slot->holds_value());

    // A manual failure replaces even a stored release, and the status line shows its reason.
    store_manual_check_result(slot, std::unexpected("zaman aşımı"));
    EXPECT_FALSE(slot->holds_value());
    EXPECT_EQ(update_status_text(true, slot), "Güncelleme kontrol edilemedi: zaman aşımı");
    // An empty manual result clears the earlier error.
    store_manual_check_result(slot, std::optional<UpdateInfo>{});
    EXPECT_EQ(update_status_text(true, slot), "Yeni sürüm bulunamadı");
    store_manual_check_result(slot, std::unexpected("zaman aşımı"));
    // Clearing the slot drops a stored error as well.
    slot->clear();  // the user switches the checks off and on again
    EXPECT_EQ(update_status_text(true, slot), "Yeni sürüm bulunamadı");
}

}  // namespace
}  // namespace kx
