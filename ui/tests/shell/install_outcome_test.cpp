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
    FakeFrame window{{}, kNoModifiers};
};

TEST_F(InstallOutcomes, AReplacementUnderWayClosesTheWindowOnce) {
    app.download_slot->store(InstallOutcome{true, std::nullopt});
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 1);
    EXPECT_FALSE(app.downloading);
    EXPECT_TRUE(app.download_handled);
    EXPECT_EQ(app.notice.text, "Güncelleme uygulanıyor; uygulama yeniden başlatılacak…");
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 1);
}

TEST_F(InstallOutcomes, AFailureWithoutAVerifiedCopyStartsNothingAndKeepsTheWindow) {
    for (const auto& copy : {std::optional<std::filesystem::path>(),
                             std::optional(folder.path() / "kx-yeni"),  // gone since
                             std::optional(folder.path())}) {           // not a file
        app.download_handled = false;
        app.download_slot->store(InstallOutcome{false, copy});
        handle_install_outcome(app, window);
        EXPECT_EQ(window.closes, 0);
        EXPECT_FALSE(app.downloading);
        EXPECT_EQ(app.notice.text, "Güncelleme indirilemedi — ayrıntı: %TEMP%\\kx-guncelle.log");
    }
}

TEST_F(InstallOutcomes, WaitForTheFrameAfterAReleaseIsAnnounced) {
    app.update_slot->store(UpdateInfo{"5.8.0", "https://github.com/a.zip", "", "", ""});
    app.download_slot->store(InstallOutcome{});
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
