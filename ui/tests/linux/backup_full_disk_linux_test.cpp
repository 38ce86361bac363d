// A backup whose writing fails halfway, as on a full disk: the earlier backup of that name
// stays whole and no partial file is left beside it.
#include <gtest/gtest.h>

#include "actions/scripted_dialogs.hpp"
#include "kx/ui/actions/backup_actions.hpp"
#include "linux/file_size_limit.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;

class BackupFullDisk : public testing::ShellTest {
protected:
    testing::ScriptedDialogs dialogs;
};

TEST_F(BackupFullDisk, TheEarlierBackupStaysWhole) {
    for (int i = 0; i < 300; ++i) {
        app.persisted.cariler.push_back({"c" + std::to_string(i), "Müşteri " + std::to_string(i)});
    }
    const fs::path earlier = folder.path() / "eski.json";
    testing::write_file(earlier, "eski yedek");
    dialogs.answers.push_back(earlier);
    {
        testing::FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        create_backup(app, dialogs);
    }
    EXPECT_EQ(app.notice.text.value_or(""), std::string("Yedek alınamadı: ") + testing::TOO_LARGE);
    EXPECT_EQ(testing::read_file(earlier), "eski yedek");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace kx
