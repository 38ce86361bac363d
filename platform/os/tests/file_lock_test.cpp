#include "kx/platform/file_lock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>

#include "kx/platform/files.hpp"
#include "lock_probe_process.hpp"

namespace kx::platform {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::LockProbe;

// Longer than any test may run: a failure that waited for it would time the test out.
constexpr milliseconds kForever{3'600'000};

class FileLocks : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("kx-file-lock-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // The probe's report, once it has written it whole; empty after twenty seconds without one.
    std::string probe_report() const {
        for (int i = 0; i < 200; ++i) {
            const std::string text = read_file(folder_ / "report").value_or("");
            if (text.ends_with('\n')) return text;
            std::this_thread::sleep_for(milliseconds(100));
        }
        return {};
    }
    const fs::path& folder() const { return folder_; }
    fs::path lock_path() const { return folder_ / "veri.kilit"; }

private:
    fs::path folder_;
};

bool held_elsewhere(const std::expected<FileLock, LockFailure>& attempt) {
    return !attempt && attempt.error().held_elsewhere;
}

TEST_F(FileLocks, OneHolderAtATimeUntilItLetsGo) {
    auto first = lock_file(lock_path(), milliseconds(0));
    ASSERT_TRUE(first) << first.error().error.text();
    EXPECT_EQ(read_file(lock_path()).value_or("?"), "");
    EXPECT_TRUE(held_elsewhere(lock_file(lock_path(), milliseconds(0))));
    // Another file, as another data folder's, is another lock.
    EXPECT_TRUE(lock_file(folder() / "other.kilit", milliseconds(0)));

    std::optional<FileLock> moved(std::move(first).value());
    EXPECT_TRUE(held_elsewhere(lock_file(lock_path(), milliseconds(100))));
    moved.reset();
    EXPECT_TRUE(lock_file(lock_path(), milliseconds(0)));
}

// As when an update's new program starts while the old one is still ending.
TEST_F(FileLocks, WaitsForAHolderThatLetsGoInTime) {
    std::optional<FileLock> holder(lock_file(lock_path(), milliseconds(0)).value());
    std::thread ending([&] {
        std::this_thread::sleep_for(milliseconds(300));
        holder.reset();
    });
    const auto taken = lock_file(lock_path(), milliseconds(20'000));
    ending.join();
    EXPECT_TRUE(taken);
}

// None of these says another copy runs, and none is waited for.
TEST_F(FileLocks, FailuresOtherThanAHolderComeAtOnceAndAreNoHolder) {
    fs::create_directories(folder() / "folder.kilit");
    for (const fs::path& path : {folder() / "folder.kilit", folder() / "missing" / "veri.kilit"}) {
        const auto attempt = lock_file(path, kForever);
        ASSERT_FALSE(attempt) << path;
        EXPECT_FALSE(attempt.error().held_elsewhere) << path;
        EXPECT_NE(attempt.error().error.code, 0) << path;
    }
    EXPECT_FALSE(fs::exists(folder() / "missing"));
}

TEST_F(FileLocks, AnotherProcessIsRefusedAndItsCrashLeavesNoStaleLock) {
    LockProbe probe(lock_path(), folder() / "report");
    ASSERT_EQ(probe_report(), "held\n");
    EXPECT_TRUE(held_elsewhere(lock_file(lock_path(), milliseconds(0))));
    probe.kill();
    EXPECT_TRUE(lock_file(lock_path(), milliseconds(10'000)));
}

// A program started while the lock is held (an update's new program, a helper) must not keep it
// once this process lets go: the probe gets every handle or descriptor it could inherit.
TEST_F(FileLocks, StartedProgramsDoNotKeepTheLock) {
    std::optional<FileLock> held(lock_file(lock_path(), milliseconds(0)).value());
    LockProbe probe(lock_path(), folder() / "report");
    ASSERT_EQ(probe_report(), "busy\n");
    held.reset();
    EXPECT_TRUE(lock_file(lock_path(), milliseconds(0)));  // the probe still runs
}

}  // namespace
}  // namespace kx::platform
