#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "kx/platform/staging_files.hpp"
#include "kx/ui/shell/update_polling.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

using testing::FakeFrame;
using testing::kNoModifiers;
using testing::ShellTest;

class InstallFallback : public ShellTest {};

TEST_F(InstallFallback, AFailedInstallStartsTheVerifiedCopyAfterASaveAndClosesThisWindow) {
    // The stand-in copy keeps what the data file held when it started.
    const auto copy = folder.path() / "kx-yeni";
    const auto seen = folder.path() / "seen.json";
    ASSERT_TRUE(platform::write_new_program_file(
        copy, "#!/bin/sh\ncp '" + app.data_path.string() + "' '" + seen.string() + "'\n"));
    app.persisted.theme = "light";
    app.downloading = true;
    InstallClaim::take(app.download_slot)
        ->finish({.restart_pending = false, .staged_copy = copy, .failure = "x"});
    FakeFrame window({}, kNoModifiers);
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 0);
    ASSERT_TRUE(app.staged_copy_start);
    app.staged_copy_start->due = std::chrono::steady_clock::now();
    handle_install_outcome(app, window);
    EXPECT_EQ(window.closes, 1);
    std::string data;
    for (int i = 0; i < 250 && data.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        data = testing::read_file(seen);
    }
    EXPECT_NE(data.find("\"light\""), std::string::npos);
}

}  // namespace
}  // namespace kx
