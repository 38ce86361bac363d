#include "kx/ui/running_copy.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>

#include "kx/text.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using testing::read_bytes;
using testing::TempFolder;
using testing::write_bytes;

// The first start on a data folder holds it; a second on the same folder is told another copy
// runs and has touched nothing; a start on another folder (as every test has its own) never meets
// the first; once the first has gone, the next start holds the folder.
TEST(RunningCopy, OneCopyPerDataFolder) {
    TempFolder folder;
    const fs::path data = folder.path() / "Kestrane" / "veri.json";
    std::ostringstream errors;
    auto first = claim_data_folder(data, milliseconds(0), errors);
    ASSERT_TRUE(first.lock);
    EXPECT_FALSE(first.other_copy_running);
    EXPECT_TRUE(fs::is_regular_file(data.parent_path() / LOCK_FILE_NAME));
    EXPECT_FALSE(fs::exists(data));

    write_bytes(data, "{\"history\": []}");
    const auto written = fs::last_write_time(data);
    const auto second = claim_data_folder(data, milliseconds(200), errors);
    EXPECT_TRUE(second.other_copy_running);
    EXPECT_FALSE(second.lock);
    EXPECT_EQ(read_bytes(data), "{\"history\": []}");
    EXPECT_EQ(fs::last_write_time(data), written);

    const auto elsewhere = claim_data_folder(folder.path() / "other" / "Kestrane" / "veri.json",
                                             milliseconds(0), errors);
    EXPECT_TRUE(elsewhere.lock);

    first.lock.reset();
    EXPECT_TRUE(claim_data_folder(data, milliseconds(0), errors).lock);
    EXPECT_EQ(errors.str(), "");
}

// The notice of a start without the lock at lock, whose reason begins with why: its text
// before the rest of the reason, and after it.
std::pair<std::string, std::string> unlocked_notice(const fs::path& lock, const std::string& why) {
    return {"Kestrane'nin ikinci kez açıldığı fark edilemiyor: kilit dosyası " + path_text(lock) +
                " " + why,
            ". Aynı anda iki kopya açılırsa biri diğerinin kayıtlarının üzerine yazar."};
}

// A lock that cannot be had for another reason says nothing of another copy: the program runs
// without it, and says why, on errors and in the notice for the window.
TEST(RunningCopy, ALockThatCannotBeHadIsNoOtherCopy) {
    TempFolder folder;
    write_bytes(folder.path() / "file", "x");
    fs::create_directories(folder.path() / "Kestrane" / LOCK_FILE_NAME);
    const struct {
        fs::path data;
        std::string why;
    } cases[] = {
        {folder.path() / "file" / "veri.json", "oluşturulamıyor ("},  // the system's words follow
        {folder.path() / "Kestrane" / "veri.json", "bir klasör"},
    };
    for (const auto& c : cases) {
        std::ostringstream errors;
        const auto claim = claim_data_folder(c.data, std::chrono::hours(1), errors);
        EXPECT_FALSE(claim.lock) << c.data;
        EXPECT_FALSE(claim.other_copy_running) << c.data;
        EXPECT_TRUE(errors.str().starts_with("Kilit dosyası kullanılamadı: ")) << errors.str();
        const auto [head, tail] = unlocked_notice(c.data.parent_path() / LOCK_FILE_NAME, c.why);
        const std::string notice = claim.unlocked_notice.value_or("");
        EXPECT_TRUE(notice.starts_with(head) && notice.ends_with(tail)) << notice;
    }
}

}  // namespace
}  // namespace kx
