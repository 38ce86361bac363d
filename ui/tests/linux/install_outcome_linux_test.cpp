#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kx/platform/staging_files.hpp"
#include "kx/ui/shell/update_polling.hpp"
#include "shell/install_on_screen.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

using testing::FakeFrame;
using testing::kNoModifiers;
using testing::ShellTest;

// A failed install whose verified copy, a stand-in running the given shell commands, is staged;
// run_until_copy_due takes the outcome through the frames up to the one that starts the copy.
class InstallFallback : public ShellTest {
protected:
    void stage_copy(const std::string& commands) {
        ASSERT_TRUE(platform::write_new_program_file(copy, "#!/bin/sh\n" + commands + "\n"));
        app.downloading = true;
        InstallClaim::take(app.download_slot)
            ->finish({.restart_pending = false, .staged_copy = copy, .failure = "x"});
    }

    void run_until_copy_due(FakeFrame& window) {
        handle_install_outcome(app, window);
        EXPECT_EQ(window.closes, 0);
        ASSERT_TRUE(app.install_ending);
        app.install_ending->due = std::chrono::steady_clock::now();
        handle_install_outcome(app, window);
    }

    const std::filesystem::path copy = folder.path() / "kx-yeni";
};

TEST_F(InstallFallback, AFailedInstallStartsTheVerifiedCopyAfterASaveAndClosesThisWindow) {
    // The stand-in copy keeps what the data file held when it started.
    const auto seen = folder.path() / "seen.json";
    stage_copy("cp '" + app.data_path.string() + "' '" + seen.string() + "'");
    app.persisted.theme = "light";
    FakeFrame window({}, kNoModifiers);
    run_until_copy_due(window);
    EXPECT_EQ(window.closes, 1);
    std::string data;
    for (int i = 0; i < 250 && data.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        data = testing::read_file(seen);
    }
    EXPECT_NE(data.find("\"light\""), std::string::npos);
}

// The copy reads the data file and takes the folder's lock, which this window keeps while the
// changes it could not save are still only here: the copy would start without them and then
// find the folder in use.
TEST_F(InstallFallback, WhenTheSaveBeforeItFailsTheCopyWaitsAndTheWindowStaysWithTheReason) {
    const auto started = folder.path() / "started";
    stage_copy("touch '" + started.string() + "'");
    testing::write_file(folder.path() / "dosya", "x");
    app.data_path = folder.path() / "dosya" / "veri.json";
    app.persisted.theme = "light";
    FakeFrame window({}, kNoModifiers);
    run_until_copy_due(window);
    EXPECT_EQ(window.closes, 0);
    ASSERT_TRUE(app.notice.text);
    EXPECT_TRUE(app.notice.text->starts_with("Kaydedilemedi: ")) << *app.notice.text;
    EXPECT_FALSE(app.downloading);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(started));
}

class StagedCopyOnScreen : public test::InstallOnScreen {};

// In the frame that starts the verified copy and asks this window to close, the install button
// takes no click: another install would remove that copy.
TEST_F(StagedCopyOnScreen, TheFrameThatStartsTheCopyKeepsTheInstallButtonDisabled) {
    const auto copy = folder() / "kx-yeni";
    ASSERT_TRUE(platform::write_new_program_file(copy, "#!/bin/sh\n"));
    InstallClaim::take(app.download_slot)
        ->finish({.restart_pending = false, .staged_copy = copy, .failure = "x"});
    frame();
    ASSERT_TRUE(app.install_ending);
    app.install_ending->due = std::chrono::steady_clock::now();
    frame();
    ASSERT_EQ(harness.frame.closes, 1) << (app.notice.text ? *app.notice.text : "");
    EXPECT_TRUE(install_button_disabled());
}

}  // namespace
}  // namespace kx
