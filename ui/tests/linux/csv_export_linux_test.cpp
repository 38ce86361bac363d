// A history export into a folder that takes no new file, which root can provoke with the
// immutable flag: the file chosen to be replaced must survive.
#include <gtest/gtest.h>

#include "kx/ui/actions/history_actions.hpp"
#include "actions/scripted_dialogs.hpp"
#include "linux/immutable_flag.hpp"
#include "tool_windows/app_fixture.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;

using testing::set_immutable;

class HistoryCsvLinux : public test::AppFixture {
protected:
    testing::ScriptedDialogs dialogs;
};

TEST_F(HistoryCsvLinux, UnwritableFolderKeepsTheEarlierFile) {
    HistEntry entry;
    entry.id = "h1";
    entry.mode = "kdv";
    entry.ana = "1";
    app.persisted.history = {entry};
    const fs::path locked = folder() / "kilitli";
    fs::create_directories(locked);
    const fs::path earlier = locked / "gecmis.csv";
    std::ofstream(earlier, std::ios::binary) << "önceki dışa aktarım";
    if (!set_immutable(locked, true)) GTEST_SKIP() << "no immutable flag (not root or not ext4)";
    dialogs.answers.push_back(earlier);

    export_history_csv(app, dialogs);
    set_immutable(locked, false);

    EXPECT_EQ(app.notice.text, "CSV yazılamadı");
    EXPECT_EQ(test::read_file_bytes(earlier), "önceki dışa aktarım");
    EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace kx
