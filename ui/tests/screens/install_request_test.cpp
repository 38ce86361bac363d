// "İndir ve kur" while an install is still running: whatever the update switch did to the
// interface's flags meanwhile, no second install starts beside it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "kx/ui/screens/top_bar.hpp"
#include "shell/shell_fixture.hpp"
#include "tool_windows/settings_parts.hpp"

namespace kx {
namespace {

using testing::ShellTest;

const UpdateInfo kRelease{"5.8.0", "https://github.com/x.zip", "", "", ""};

class InstallRequest : public ShellTest {
protected:
    InstallRequest() {
        testing::write_file(app.data_path, "{}");
        app.update_slot->store(kRelease);
    }
    std::filesystem::path aside() const {
        return app.data_path.parent_path() / "veri-guncelleme-oncesi.json";
    }
};

TEST_F(InstallRequest, NeverStartsASecondInstallWhateverTheSwitchesDid) {
    const auto switch_off = [this] { settings::switch_update_checks(app, false); };
    const auto switch_on = [this] {
        settings::switch_update_checks(app, true);
        app.update_slot->store(kRelease);  // a check found the release again
    };
    const struct {
        const char* name;
        std::vector<std::function<void()>> before_click;
        bool shown_running;
    } cases[] = {
        {"off and on again", {switch_off, switch_on}, true},
        {"flags untouched", {}, true},
        {"switched off", {switch_off}, false},
    };
    for (const auto& c : cases) {
        // The claim stands for the install thread of an earlier click, still at work.
        std::optional<InstallClaim> running = InstallClaim::take(app.download_slot);
        ASSERT_TRUE(running);
        app.downloading = true;
        app.download_handled = false;
        for (const auto& step : c.before_click) step();
        request_update_install(app);
        EXPECT_EQ(app.downloading, c.shown_running) << c.name;
        EXPECT_FALSE(std::filesystem::exists(aside())) << c.name;  // nothing of a new install
        EXPECT_FALSE(InstallClaim::take(app.download_slot)) << c.name;

        // The running install ends; its outcome is handled once and frees the slot.
        running->finish(
            {.restart_pending = false, .staged_copy = {}, .failure = "bağlantı kesildi"});
        switch_on();
        frame();  // announces the release found again
        frame();
        EXPECT_TRUE(app.download_handled) << c.name;
        EXPECT_FALSE(app.downloading) << c.name;
        EXPECT_EQ(app.notice.text, "Güncelleme indirilemedi — ayrıntı: bağlantı kesildi") << c.name;
        EXPECT_TRUE(InstallClaim::take(app.download_slot)) << c.name;
    }
}

}  // namespace
}  // namespace kx
