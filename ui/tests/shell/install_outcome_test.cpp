#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "kx/ui/shell/update_polling.hpp"
#include "shell/install_on_screen.hpp"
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
    EXPECT_EQ(window.closes, 0);
    EXPECT_FALSE(app.downloading);
    EXPECT_TRUE(app.download_handled);
    EXPECT_EQ(app.notice.text, "Güncelleme uygulanıyor; uygulama yeniden başlatılacak…");
    ASSERT_TRUE(app.install_ending);
    app.install_ending->due = std::chrono::steady_clock::now();
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 1);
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

// The reason of a failed placement is on screen before the staged copy starts.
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
    EXPECT_FALSE(app.downloading);
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 0);
    ASSERT_TRUE(app.install_ending);

    app.install_ending->due = std::chrono::steady_clock::now();
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 0);
    EXPECT_FALSE(app.downloading);
    EXPECT_FALSE(app.install_ending);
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

class InstallOutcomeOnScreen : public test::InstallOnScreen {};

// The window closes by itself, but only after frames that showed why: the notice whole for the
// time it is given from the first frame that shows it so, also when a loaded machine draws that
// frame late, and each frame meanwhile asking for the next, as nothing else would draw one in
// time. The install button takes no click in any of them.
TEST_F(InstallOutcomeOnScreen, TheReplacementsNoticeIsSeenWholeBeforeTheWindowCloses) {
    using Clock = std::chrono::steady_clock;
    InstallClaim::take(app.download_slot)
        ->finish({.restart_pending = true, .staged_copy = {}, .failure = {}});
    const std::string whole =
        test::without_blanks("Güncelleme uygulanıyor; uygulama yeniden başlatılacak…");
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    std::optional<Clock::time_point> first_whole;
    std::optional<Clock::time_point> closed;
    int frames = 0;
    int frames_asking_for_none = 0;
    while (!closed && Clock::now() < deadline) {
        harness.frame.repaints = 0;
        const auto started = Clock::now();
        frame();
        ++frames;
        if (!first_whole && notice_drawn() == whole) first_whole = started;
        if (harness.frame.closes > 0) closed = Clock::now();
        if (!closed && harness.frame.repaints == 0) ++frames_asking_for_none;
        EXPECT_FALSE(install_button_enabled()) << "frame " << frames;
        // The frame after the outcome comes late, as on a loaded machine.
        std::this_thread::sleep_for(std::chrono::milliseconds(frames == 1 ? 300 : 10));
    }
    ASSERT_TRUE(closed);
    EXPECT_EQ(harness.frame.closes, 1);
    EXPECT_EQ(frames_asking_for_none, 0);
    ASSERT_TRUE(first_whole) << "the notice was never drawn whole";
    EXPECT_GE(*closed - *first_whole, REPLACEMENT_NOTICE_TIME)
        << std::chrono::duration_cast<std::chrono::milliseconds>(*closed - *first_whole).count()
        << " ms";
    EXPECT_EQ(notice_drawn(), whole);
}

// While the notice says the new version was downloaded and its copy is about to start, the
// button no longer says it is downloading: it shows its own label, held back, as another
// install would remove that copy.
TEST_F(InstallOutcomeOnScreen, BeforeAStagedCopyStartsTheButtonShowsItsOwnLabelDisabled) {
    const auto copy = folder() / "kx-yeni";
    testing::write_file(copy, "not a program");
    InstallClaim::take(app.download_slot)
        ->finish({.restart_pending = false, .staged_copy = copy, .failure = "disk dolu"});
    frame();
    frame();
    ASSERT_TRUE(app.notice.text->starts_with("Yeni sürüm indirildi")) << *app.notice.text;
    const std::string page = joined(test::drawn_rows("##sayfa"));
    EXPECT_EQ(page.find("İndiriliyor"), std::string::npos) << page;
    EXPECT_TRUE(install_button_disabled()) << page;
}

}  // namespace
}  // namespace kx
