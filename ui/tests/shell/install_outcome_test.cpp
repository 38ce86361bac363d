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

// The reason of a failed placement is on screen before the staged copy starts, and the install
// button stays busy meanwhile, as another install would remove the copy.
TEST_F(InstallOutcomes, AStagedCopyStartsOnlyAfterTheReasonWasShown) {
    const auto copy = folder.path() / "kx-yeni";  // no program: the start fails
    testing::write_file(copy, "not a program");
    finish_install({.restart_pending = false,
                    .staged_copy = copy,
                    .failure = "yeni program yerine konamadı: Permission denied"});
    handle_install_outcome(app, window);
    EXPECT_EQ(app.notice.text,
              "Yeni sürüm indirildi ama yerine konamadı: yeni program yerine konamadı: Permission "
              "denied — geçici klasördeki kopyası açılıyor…");
    EXPECT_GT(app.notice.lifetime_secs,
              static_cast<std::uint64_t>(STAGED_COPY_START_DELAY.count()));
    EXPECT_TRUE(app.downloading);
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 0);
    ASSERT_TRUE(app.staged_copy_start);

    app.staged_copy_start->due = std::chrono::steady_clock::now();
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 0);
    EXPECT_FALSE(app.downloading);
    EXPECT_FALSE(app.staged_copy_start);
    EXPECT_TRUE(app.notice.text->starts_with(
        "Güncelleme indirilemedi — ayrıntı: yeni program yerine konamadı: Permission denied; "
        "yeni sürümün kopyası açılamadı: "))
        << *app.notice.text;
}

TEST_F(InstallOutcomes, AStagedCopyTellsWhereItWasToGoAndWhy) {
    tell_staged_copy_origin(app, std::nullopt);
    EXPECT_FALSE(app.notice.text);
    const auto folder_path = std::filesystem::path(u8"/opt/Araçlar");
    tell_staged_copy_origin(app, StagedCopyRecord{{folder_path, "kestrane"}, "disk dolu"});
    const std::u8string shown = (folder_path / "kestrane").u8string();
    EXPECT_EQ(app.notice.text, "Yeni sürüm geçici klasörden çalışıyor — " +
                                   std::string(shown.begin(), shown.end()) +
                                   " yerine konamadı: disk dolu");
    EXPECT_GE(app.notice.lifetime_secs, 10u);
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
