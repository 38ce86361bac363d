#include "kx/ui/running_copy.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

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

// A lock that cannot be had for another reason says nothing of another copy: the program runs
// without it, and says why.
TEST(RunningCopy, ALockThatCannotBeHadIsNoOtherCopy) {
    TempFolder folder;
    write_bytes(folder.path() / "file", "x");
    fs::create_directories(folder.path() / "Kestrane" / LOCK_FILE_NAME);
    for (const fs::path& data :
         {folder.path() / "file" / "veri.json", folder.path() / "Kestrane" / "veri.json"}) {
        std::ostringstream errors;
        const auto claim = claim_data_folder(data, std::chrono::hours(1), errors);
        EXPECT_FALSE(claim.lock) << data;
        EXPECT_FALSE(claim.other_copy_running) << data;
        EXPECT_TRUE(errors.str().starts_with("Kilit dosyası kullanılamadı: ")) << errors.str();
    }
}

}  // namespace
}  // namespace kx
