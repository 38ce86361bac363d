#include "kx/ui/frame_update.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <string>
#include <string_view>
#include <vector>

#include "drawn_text.hpp"
#include "kx/data/data_file.hpp"
#include "kx/ui/shell/palette.hpp"
#include "kx/ui/shell/result_summary.hpp"
#include "kx/ui/tool_windows/notice_window.hpp"
#include "runner_rule.hpp"
#include "screen_harness.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

using platform::Key;
using testing::kCtrl;
using testing::kCtrlShift;
using testing::kNoModifiers;
using testing::ShellTest;

class Frames : public ShellTest {
protected:
    void type_kdv(const char* amount, const char* rate) {
        app.persisted.inputs["kdv"].birinci = amount;
        app.persisted.inputs["kdv"].oran = rate;
    }
    // As if typed: the focused search field would otherwise write its own text back.
    void set_query(const char* query) {
        release_palette_focus();
        app.palette_query = query;
    }
};

TEST_F(Frames, CtrlKOpensWithAnEmptyFocusedQueryAndClosesAgain) {
    app.palette_query = "eski";
    app.palette_selected = 4;
    frame({Key::K}, kCtrl);
    EXPECT_TRUE(app.palette_open);
    EXPECT_EQ(app.palette_query, "");
    EXPECT_EQ(app.palette_selected, 0u);
    EXPECT_FALSE(app.palette_focus);  // the window asked the toolkit for the focus
    frame();
    EXPECT_EQ(ImGui::GetActiveID(), PALETTE_QUERY_ID);

    frame({Key::K}, kCtrlShift);  // Shift is not looked at
    EXPECT_FALSE(app.palette_open);
    EXPECT_NE(ImGui::GetActiveID(), PALETTE_QUERY_ID);
    EXPECT_FALSE(data_file_written());
}

TEST_F(Frames, EscInTheFrameThatOpensThePaletteLeavesItClosed) {
    app.persisted.theme = "dark";
    frame({Key::K, Key::Enter, Key::Escape}, kCtrl);
    EXPECT_FALSE(app.palette_open);
    EXPECT_EQ(app.persisted.theme, "dark");
    EXPECT_FALSE(data_file_written());
}

TEST_F(Frames, ArrowsWrapAroundAndCancelEachOtherInOneFrame) {
    frame({Key::K}, kCtrl);
    frame({Key::Up});
    EXPECT_EQ(app.palette_selected, 38u);
    frame({Key::Down});
    EXPECT_EQ(app.palette_selected, 0u);
    frame({Key::Down});
    frame({Key::Up, Key::Down});
    EXPECT_EQ(app.palette_selected, 1u);
}

TEST_F(Frames, AChangedQueryResetsTheSelectionBeforeTheArrows) {
    frame({Key::K}, kCtrl);
    app.palette_selected = 5;
    set_query("gec");
    frame({Key::Down});
    EXPECT_EQ(app.palette_selected, 1u);
    set_query("geçmiş");  // three matches; an unchanged query clamps the selection to them
    app.palette_prev_query = "geçmiş";
    app.palette_selected = 7;
    frame();
    EXPECT_EQ(app.palette_selected, 2u);
}

TEST_F(Frames, EnterRunsTheSelectedMatchAndClosesThePalette) {
    frame({Key::K}, kCtrl);
    set_query("xyz");
    frame({Key::Enter});
    EXPECT_TRUE(app.palette_open);
    EXPECT_FALSE(data_file_written());

    set_query("acik");
    frame({Key::Enter});
    EXPECT_FALSE(app.palette_open);
    EXPECT_EQ(app.persisted.theme, "light");
    EXPECT_EQ(load_data_file(app.data_path).state->theme, "light");
    EXPECT_EQ(app.applied_theme, "light");  // applied in the same frame, after the keys
}

TEST_F(Frames, WidgetShortcutSavesEscClosesAndSavesOnlyWhenItWasOpen) {
    frame({Key::W}, kCtrl);
    EXPECT_FALSE(app.persisted.widget.aktif);
    frame({Key::W}, kCtrlShift);
    EXPECT_TRUE(app.persisted.widget.aktif);
    EXPECT_TRUE(load_data_file(app.data_path).state->widget.aktif);

    app.history_open = app.settings_open = app.preview_open = true;
    frame({Key::Escape}, kCtrlShift);
    EXPECT_FALSE(app.persisted.widget.aktif);
    EXPECT_FALSE(app.history_open || app.settings_open || app.preview_open);
    EXPECT_FALSE(load_data_file(app.data_path).state->widget.aktif);

    std::filesystem::remove(app.data_path);
    frame({Key::Escape});
    EXPECT_FALSE(data_file_written());
}

TEST_F(Frames, CopyShortcutOnlyWithAResultAndWithoutANotice) {
    ImGui::SetClipboardText("önceki");
    frame({Key::C}, kCtrlShift);
    EXPECT_STREQ(ImGui::GetClipboardText(), "önceki");
    EXPECT_FALSE(app.copied_at);

    type_kdv("1.000", "20");
    frame({Key::C}, kCtrl);
    EXPECT_FALSE(app.copied_at);
    frame({Key::C}, kCtrlShift);
    ASSERT_TRUE(app.result);
    EXPECT_EQ(ImGui::GetClipboardText(), build_result_summary(app));
    EXPECT_TRUE(app.copied_at);
    EXPECT_FALSE(app.notice.text);
}

// What a user does who types the rate of a VAT on 1.000 and at once asks for what reads the
// result: the page takes the keys while it is drawn, after the frame's shortcuts and palette keys,
// and the runner gives text and the keys after it frames of their own or, synthetic here, one.
class ActionsRightBehindTyping : public Frames {
protected:
    ActionsRightBehindTyping() {
        type_kdv("1.000", "");
        frame();
    }
    // Draw lists of the page's windows whose names hold the part: the text the column drew.
    static std::vector<const ImDrawList*> lists_of(std::string_view part) {
        std::vector<const ImDrawList*> lists;
        for (const ImGuiWindow* window : GImGui->Windows) {
            if (window->Active && std::string_view(window->Name).find(part) != std::string::npos) {
                lists.push_back(window->DrawList);
            }
        }
        return lists;
    }
    // Puts the keyboard into the rate field with a click under its label.
    void focus_rate_field() {
        ImVec2 field(-1, -1);
        for (const test::DrawnRow& row : test::drawn_text_rows(lists_of("##girdi-kaydirma"))) {
            if (row.text.find("KDVoran") != std::string::npos) {
                field = ImVec2(row.box.Min.x + 10, row.box.Max.y + 26);
            }
        }
        ASSERT_GE(field.x, 0.0f) << "no rate field drawn";
        test::click_in_frames(field, [&] { frame(); });
    }
    static void type(const char* text) { ImGui::GetIO().AddInputCharactersUTF8(text); }

    // The summary of the result once the typed rate has settled.
    std::string settled_summary() {
        frame();
        EXPECT_EQ(app.persisted.inputs["kdv"].oran, "18");
        EXPECT_TRUE(app.result && app.result->summary.find("KDV 180,00") != std::string::npos);
        return build_result_summary(app);
    }
};

// The shortcut a frame after the last key, as the runner delivers it, or in the same frame. A
// click on "Panoya kopyala" never shares a frame with typing: the runner gives a button's press
// and its release frames of their own, apart from text, and the toolkit clicks on the release.
TEST_F(ActionsRightBehindTyping, ACopyHoldsWhatWasTyped) {
    for (const bool same_frame : {false, true}) {
        // An active field would write its own text back over the cleared one.
        ImGui::ClearActiveID();
        app.persisted.inputs["kdv"].oran.clear();
        app.copied_at.reset();
        ImGui::SetClipboardText("önceki");
        focus_rate_field();
        type("1");
        frame();
        type("8");
        if (!same_frame) frame();
        frame({Key::C}, kCtrlShift);
        const std::string copied = ImGui::GetClipboardText();
        EXPECT_EQ(copied, settled_summary()) << (same_frame ? "same frame" : "next frame");
    }
}

// The palette stays open beside the form: Enter on its entry comes right after the typing.
TEST_F(ActionsRightBehindTyping, ThePalettesPrintPreviewShowsWhatWasTyped) {
    frame({Key::K}, kCtrl);
    set_query("yazdir");
    frame();
    focus_rate_field();
    ASSERT_TRUE(app.palette_open);
    type("18");
    frame();
    frame({Key::Enter});
    ASSERT_TRUE(app.preview_open);
    EXPECT_EQ(app.preview_text, settled_summary());
}

// A save that fails where the shortcuts and the palette's keys act, and a notice set between
// frames (as by a close whose save failed): the notice window takes its size in the frame that
// first draws a new notice, which keeps it out of sight; the next one shows it without input.
TEST_F(Frames, ANoticeHeldBackShowsWithoutFurtherInput) {
    struct Path {
        const char* name;
        std::vector<Key> keys;
        platform::Modifiers held;
    };
    const Path paths[] = {{"palette", {Key::Enter}, kNoModifiers},
                          {"widget shortcut", {Key::W}, kCtrlShift},
                          {"between frames", {}, kNoModifiers}};
    std::string folder_name = "yer";
    for (const Path& path : paths) {
        app.notice = Notice{};
        app.persisted.widget.aktif = false;
        frame();
        frame({Key::K}, kCtrl);
        set_query("acik temaya gec");
        if (path.keys.empty()) frame({Key::Escape});
        // A folder where the data file should be, named anew each time so that each notice
        // needs another size: every save fails.
        folder_name += "-yer";
        app.data_path = folder.path() / folder_name;
        std::filesystem::create_directories(app.data_path);
        if (path.keys.empty()) set_notice(app, "Kaydedilemedi: " + folder_name);
        bool first = true;
        const bool shown = test::shown_without_input(
            [&] {
                if (first && path.keys.size() == 1) {
                    frame({path.keys[0]}, path.held);
                } else {
                    frame();
                }
                first = false;
                return asked_for_next_frame;
            },
            [] { return !test::drawn_rows("Bildirim").empty(); });
        ASSERT_TRUE(app.notice.text && app.notice.text->starts_with("Kaydedilemedi: "))
            << path.name;
        EXPECT_TRUE(shown) << path.name << ": the notice waits for input";
    }
}

TEST_F(Frames, LiveResultFollowsTheInputsAndStopsAtAFieldError) {
    frame();
    EXPECT_FALSE(app.result);
    type_kdv("1.234,56", "20");
    frame();
    ASSERT_TRUE(app.result);
    EXPECT_EQ(app.result->ana, "246.91");

    app.persisted.inputs["kdv"].yil = "x";  // not a field of this mode, checked all the same
    frame();
    EXPECT_FALSE(app.result);
    EXPECT_EQ(app.persisted.inputs["kdv"].field_errors.size(), 1u);

    app.current_mode = "yok";
    frame();
    EXPECT_FALSE(app.result);
    EXPECT_EQ(app.persisted.inputs["yok"].tevkifat_pay, "1");
}

TEST_F(Frames, AFoundReleaseIsAnnouncedOnce) {
    app.update_slot->store(UpdateInfo{"5.8.0", "https://x/a.zip", "", "", ""});
    frame();
    EXPECT_TRUE(app.update_announced);
    EXPECT_EQ(app.notice.text, "Yeni sürüm mevcut — üst panelden 'İndir ve kur' yapabilirsiniz");
    set_notice(app, "başka");
    frame();
    EXPECT_EQ(app.notice.text, "başka");
}

TEST_F(Frames, WidgetBookkeepingWhileItIsOff) {
    app.widget_focus = 3;
    app.widget_position_restored = true;
    frame();
    EXPECT_EQ(app.widget_focus, 0u);
    EXPECT_FALSE(app.widget_position_restored);
}

TEST(Notice, TheLastOneWinsWithAFreshLifeOfThreeSeconds) {
    AppState app;
    set_notice(app, "bir");
    app.notice.lifetime_secs = 12;
    set_notice(app, "iki");
    EXPECT_EQ(app.notice.text, "iki");
    EXPECT_EQ(app.notice.lifetime_secs, 3u);

    const MonotonicTime shown = app.notice.shown_at;
    using std::chrono::milliseconds;
    EXPECT_TRUE(notice_visible(app.notice, shown + milliseconds(2999)));
    EXPECT_FALSE(notice_visible(app.notice, shown + milliseconds(3000)));
    EXPECT_TRUE(notice_visible(app.notice, shown - milliseconds(5000)));
    app.notice.lifetime_secs = 12;
    EXPECT_TRUE(notice_visible(app.notice, shown + milliseconds(11999)));
    EXPECT_FALSE(notice_visible(Notice{}, shown));
}

TEST_F(Frames, UndoOfAClearedHistoryRestoresItOnceAndSaves) {
    undo_history_clear(app);
    EXPECT_FALSE(data_file_written());

    HistEntry kept;
    kept.id = "h1";
    kept.mode = "kdv";
    app.undo_history = std::vector<HistEntry>{kept};
    app.persisted.history.push_back(HistEntry{});
    undo_history_clear(app);
    EXPECT_EQ(app.persisted.history, (std::vector<HistEntry>{HistEntry{}, kept}));
    EXPECT_FALSE(app.undo_history);
    EXPECT_EQ(app.notice.text, "Geçmiş geri getirildi");
    EXPECT_EQ(app.notice.lifetime_secs, 3u);
    EXPECT_EQ(load_data_file(app.data_path).state->history.size(), 2u);
}

TEST(ResultSummary, LinesOfTheResultInTheDisplayForm) {
    AppState app;
    EXPECT_EQ(build_result_summary(app), "Geçerli bir sonuç yok.");

    app.result = CalcResult{"1234.5", "", {{"KDV", "205.75"}, {"İşlem kodu", "4A"}}, ""};
    EXPECT_EQ(build_result_summary(app),
              "KDV Hesaplama: 1.234,50 ₺\n\nKDV: 205,75 ₺\nİşlem kodu: 4A");

    app.current_mode = "yok";
    app.persisted.show_currency_symbol = false;
    app.persisted.precision = 0;
    app.result = CalcResult{"10", "-2.5", {}, "özet"};
    EXPECT_EQ(build_result_summary(app), "Bilinmeyen mod: 10\nDiğer: -3\nözet");
}

}  // namespace
}  // namespace kx
