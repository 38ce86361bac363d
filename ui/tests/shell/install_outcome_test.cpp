#include <gtest/gtest.h>

#include "kx/ui/shell/update_polling.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

using testing::FakeFrame;
using testing::kNoModifiers;
using testing::ShellTest;

class InstallOutcomes : public ShellTest {
protected:
    InstallOutcomes() { app.downloading = true; }
    void finish_install(InstallOutcome outcome) {
        InstallClaim::take(app.download_slot)->finish(std::move(outcome));
    }
    FakeFrame window{{}, kNoModifiers};
};

TEST_F(InstallOutcomes, AReplacementUnderWayClosesTheWindowOnce) {
    finish_install({.restart_pending = true, .staged_copy = {}, .failure = {}});
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(app.downloading);
    EXPECT_TRUE(app.download_handled);
    EXPECT_EQ(app.notice.text, "Güncelleme uygulanıyor; uygulama yeniden başlatılacak…");
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 1);
}

// The notice gives the install's own reason; it names no log, which only the update script
// writes, and every failure reported here happened before the script could start.
TEST_F(InstallOutcomes, AFailureWithoutAVerifiedCopyTellsWhyAndKeepsTheWindow) {
    for (const auto& copy : {std::optional<std::filesystem::path>(),
                             std::optional(folder.path() / "kx-yeni"),  // gone since
                             std::optional(folder.path())}) {           // not a file
        app.download_handled = false;
        finish_install({.restart_pending = false,
                        .staged_copy = copy,
                        .failure = "arşivin SHA-256 özeti beklenenle uyuşmuyor"});
        handle_install_outcome(app, window);
        EXPECT_EQ(window.closes, 0);
        EXPECT_FALSE(app.downloading);
        EXPECT_EQ(app.notice.text,
                  "Güncelleme indirilemedi — ayrıntı: arşivin SHA-256 özeti beklenenle uyuşmuyor");
    }
}

TEST_F(InstallOutcomes, WaitForTheFrameAfterAReleaseIsAnnounced) {
    app.update_slot->store(UpdateInfo{"5.8.0", "https://github.com/a.zip", "", "", ""});
    finish_install(InstallOutcome{});
    frame();
    EXPECT_TRUE(app.update_announced);
    EXPECT_FALSE(app.download_handled);
    EXPECT_TRUE(app.downloading);
    frame();
    EXPECT_TRUE(app.download_handled);
    EXPECT_FALSE(app.downloading);
}

}  // namespace
}  // namespace kx
