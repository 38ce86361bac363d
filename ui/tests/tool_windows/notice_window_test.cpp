// The notice window drawn in process on a small screen.
#include "kx/ui/tool_windows/notice_window.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "app_fixture.hpp"
#include "drawn_text.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/theme.hpp"
#include "screen_harness.hpp"

namespace kx {
namespace {

class NoticeWindow : public test::AppFixture {
protected:
    NoticeWindow() { apply_theme(harness.gui, "dark", 1.0, true); }

    void draw() {
        for (int i = 0; i < 3; ++i) {
            harness.run_bare([&](Ui& ui) { show_notice_window(app, ui); }, kScreen);
        }
    }

    const ImVec2 kScreen{600, 400};
    test::ScreenHarness harness;
};

// A save error with its path and the system's reason is wider than the screen: it breaks into
// lines, whole, and the window keeps its 16-point gap on both sides, with "Geri al" beside it.
TEST_F(NoticeWindow, ALongNoticeBreaksIntoLinesInsideTheScreen) {
    const std::string text =
        "Kaydedilemedi: /home/kullanici/.local/share/Kestrane/veri.json.tmp: No space left on "
        "device (yazılan 1.048.576 bayt)";
    for (const bool can_undo : {false, true}) {
        set_notice(app, text);
        if (can_undo) app.undo_history = std::vector<HistEntry>{};
        draw();
        const ImGuiWindow* window = ImGui::FindWindowByName("Bildirim");
        ASSERT_NE(window, nullptr);
        EXPECT_GE(window->Pos.x, 16.0f - 0.5f) << can_undo;
        EXPECT_NEAR(window->Pos.x + window->Size.x, kScreen.x - 16.0f, 0.5f) << can_undo;

        std::vector<std::string> rows = test::drawn_rows("Bildirim");
        ASSERT_GE(rows.size(), 2u) << can_undo;
        std::string shown = std::accumulate(rows.begin(), rows.end(), std::string());
        if (can_undo) {
            ASSERT_NE(shown.find("Gerial"), std::string::npos);
            shown.erase(shown.find("Gerial"), 6);
        }
        EXPECT_EQ(shown, test::without_blanks(text)) << can_undo;
    }
}

// The toolkit sizes the window from what it held in the frame before, so a longer notice that
// follows a shorter one would show cut in its first frame. Every frame shows the notice whole or
// not at all; one that shows nothing leaves the notice unseen (and the frame asks for the next
// at once), and the one that shows it whole notes when.
TEST_F(NoticeWindow, ANewNoticeIsNeverShownCut) {
    const std::string text = "Güncelleme uygulanıyor; uygulama yeniden başlatılacak…";
    for (const bool can_undo : {false, true}) {
        set_notice(app, "Kısa");
        app.undo_history.reset();
        draw();
        if (can_undo) app.undo_history = std::vector<HistEntry>{};
        set_notice(app, text);
        const std::string whole = test::without_blanks(can_undo ? text + "Geri al" : text);
        for (int frame = 0; frame < 2; ++frame) {
            harness.run_bare([&](Ui& ui) { show_notice_window(app, ui); }, kScreen);
            const std::vector<std::string> rows = test::drawn_rows("Bildirim");
            const std::string shown = std::accumulate(rows.begin(), rows.end(), std::string());
            if (frame == 0 && shown.empty()) {
                EXPECT_FALSE(app.notice.seen_at) << can_undo;
                continue;
            }
            EXPECT_EQ(shown, whole) << can_undo << " frame " << frame;
            EXPECT_TRUE(app.notice.seen_at) << can_undo << " frame " << frame;
            break;
        }
    }
}

// A save refused for a read-only data file names the file: its path, longer than the main
// window at its narrowest is wide, breaks after its folders and shows up to the file name.
TEST_F(NoticeWindow, APathLongerThanTheScreenShowsWholeUpToTheFileName) {
    const ImVec2 narrowest(760, 480);
    const std::string path =
        "/home/kullanici/Belgeler/muhasebe-burosu-arsivi/musteri-dosyalari-v2026-ocak-subat-"
        "mart-nisan/yedekler-ve-calisma-kopyalari-2026-ek/Kestrane/veri.json";
    ASSERT_EQ(path.size(), 150u);
    const std::string text = "Kaydedilemedi: Veri dosyası salt okunur: " + path;
    set_notice(app, text);
    for (int i = 0; i < 3; ++i) {
        harness.run_bare([&](Ui& ui) { show_notice_window(app, ui); }, narrowest);
    }
    const std::vector<std::string> rows = test::drawn_rows("Bildirim");
    ASSERT_FALSE(rows.empty());
    EXPECT_TRUE(rows.back().ends_with("veri.json")) << rows.back();
    EXPECT_EQ(std::accumulate(rows.begin(), rows.end(), std::string()), test::without_blanks(text));
}

}  // namespace
}  // namespace kx
