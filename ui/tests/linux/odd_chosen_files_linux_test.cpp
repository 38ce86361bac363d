// A FIFO chosen as the backup to restore or the e-invoice export to import: its blocking open
// would wait for a writer for ever and freeze the window. It is refused at once.
#include <gtest/gtest.h>

#include "actions/scripted_dialogs.hpp"
#include "kx/ui/actions/backup_actions.hpp"
#include "linux/fifo_guard.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

using testing::run_unless_blocked;

class OddChosenFile : public testing::ShellTest {
protected:
    testing::ScriptedDialogs dialogs;
};

TEST_F(OddChosenFile, AFifoIsRefusedAtOnce) {
    const auto fifo = folder.path() / "yedek.json";
    ASSERT_TRUE(testing::make_fifo(fifo));
    const struct {
        const char* name;
        void (*action)(AppState&, platform::FileDialogs&);
    } actions[] = {
        {"restore", &restore_backup},
        {"import", &import_efatura_csv},
    };
    for (const auto& [name, action] : actions) {
        SCOPED_TRACE(name);
        app.notice.text.reset();
        dialogs.answers.push_back(fifo);
        const auto done = run_unless_blocked({fifo}, [&, action = action] {
            action(app, dialogs);
            return true;
        });
        EXPECT_TRUE(done) << "the action blocked";
        EXPECT_EQ(app.notice.text, "Dosya okunamadı");
    }
    EXPECT_FALSE(data_file_written());
}

}  // namespace
}  // namespace kx
