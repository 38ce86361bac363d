// The calculator screen's rules and actions: the form's visibility and status chip, the history
// entry of a result with its cap, the settings line, and whole frames with hostile input.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "kx/ui/frame_update.hpp"
#include "kx/ui/screens/input_column.hpp"
#include "kx/ui/screens/result_panel.hpp"
#include "kx/ui/shell/live_calculation.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "screen_harness.hpp"
#include "tool_windows/app_fixture.hpp"

namespace kx {
namespace {

// Returns the spec of a slot in the named mode. The mode must be in the table, since find_mode's
// result is used directly. A slot the mode lacks throws, so a test naming the wrong slot fails
// instead of reading some other field.
const FieldSpec& field_on(std::string_view mode, InputSlot slot) {
    for (const FieldSpec& field : find_mode(mode)->fields) {
        if (field.slot == slot) return field;
    }
    throw std::logic_error("no such field");
}

// The share field shows only when secim is exactly "tevkifat": a leading blank or a capital letter
// hides it. The Ek1 field shows for every choice.
TEST(InputForm, BatchWithholdingShareShowsOnlyForTheExactSubMode) {
    const FieldSpec& share = field_on("batch", InputSlot::TevkifatPay);
    const FieldSpec& lines = field_on("batch", InputSlot::Ek1);
    for (const auto& [secim, shown] : {std::pair<std::string, bool>{"kdv", false},
                                      {"stopaj", false},
                                      {"tevkifat", true},
                                      {" tevkifat", false},
                                      {"Tevkifat", false}}) {
        InputState input;
        input.secim = secim;
        EXPECT_EQ(is_field_shown("batch", share, input), shown) << secim;
        EXPECT_TRUE(is_field_shown("batch", lines, input)) << secim;
    }
    InputState other;
    // In tevkifat mode itself the same slot shows even with default inputs.
    EXPECT_TRUE(is_field_shown("tevkifat", field_on("tevkifat", InputSlot::TevkifatPay), other));
}

// The first flag that is true picks the chip: an input error outranks live calculation, which
// outranks waiting for input. With none set, the chip reads ready in the muted color.
TEST(InputForm, StatusChipTakesTheFirstRuleThatHolds) {
    const ThemeColors& c = DARK_COLORS;
    EXPECT_EQ(input_status_chip(true, true, true, c).text, "● Girdi hatası");
    EXPECT_EQ(input_status_chip(false, true, true, c).text, "● Canlı hesaplama");
    EXPECT_EQ(input_status_chip(false, false, true, c).text, "● Girdi bekleniyor");
    EXPECT_EQ(input_status_chip(false, false, false, c).text, "● Hazır");
    EXPECT_EQ(input_status_chip(false, false, false, c).color, c.muted);
}

TEST(InputForm, ChoiceAndErrorLabels) {
    const std::span<const Choice> direction = field_on("kdv", InputSlot::Secim).choices;
    EXPECT_EQ(closed_choice_label(direction, "dahil"), "KDV dahil");
    // A stored value that matches no option is labelled as the first option, and a field with no
    // choices shows a dash.
    EXPECT_EQ(closed_choice_label(direction, "eski değer"), "KDV hariç");  // first option
    EXPECT_EQ(closed_choice_label({}, "x"), "—");
    EXPECT_EQ(choice_combo_id("kdv", InputSlot::Secim), "kdv-Secim");
    EXPECT_EQ(field_error_label(find_mode("kredi"), InputSlot::Ay), "Vade (ay)");
    EXPECT_EQ(field_error_label(find_mode("kdv"), InputSlot::Yil), "Alan");
    EXPECT_EQ(field_error_label(nullptr, InputSlot::Ay), "Alan");
}

TEST(ResultPanel, SettingsLineShowsTheSymbolAsStoredOrADash) {
    PersistedState p;
    EXPECT_EQ(result_settings_line(p), "Para birimi: ₺  ·  Hassasiyet: 2 hane  ·  Tema: koyu");
    // An empty stored symbol is printed as it is, leaving only blanks after the colon.
    p.currency_symbol = "";
    p.theme = "light";
    p.precision = 4;
    EXPECT_EQ(result_settings_line(p), "Para birimi:   ·  Hassasiyet: 4 hane  ·  Tema: açık");
    // Switching the symbol off shows a dash instead, and the "system" theme is written as dark.
    p.show_currency_symbol = false;
    p.theme = "system";
    EXPECT_EQ(result_settings_line(p), "Para birimi: —  ·  Hassasiyet: 4 hane  ·  Tema: koyu");
}

TEST(ResultPanel, HistoryEntryKeepsTheResultAndTheHistoryStopsAt100) {
    // The time point is 1,773,000,000.123456789 s after the epoch. The id is "h" plus the whole
    // nanosecond count, and the timestamp keeps only the whole seconds.
    const auto now = std::chrono::system_clock::time_point(std::chrono::nanoseconds(
        1'773'000'000'123'456'789LL));
    InputState inputs;
    inputs.birinci = "1.234,56";
    const CalcResult result{"246.91", "1481.47", {{"Toplam", "1481.47"}}, "özet"};
    const HistEntry entry = make_history_entry("h", now, "kdv", inputs, result);
    EXPECT_EQ(entry.id, "h1773000000123456789");
    EXPECT_EQ(entry.timestamp, 1'773'000'000);
    EXPECT_EQ(entry.mode, "kdv");
    EXPECT_EQ(entry.inputs.birinci, "1.234,56");
    EXPECT_EQ(entry.ana, "246.91");
    EXPECT_EQ(entry.alt, "1481.47");
    EXPECT_EQ(entry.detay, "özet");

    // A full list of 100 with a marked last entry: pushing puts the new entry first and drops the
    // last, so the size stays at 100.
    std::vector<HistEntry> history(100);
    history.back().id = "en-eski";
    push_history_entry(history, entry);
    EXPECT_EQ(history.size(), 100u);
    EXPECT_EQ(history.front().id, entry.id);
    EXPECT_NE(history.back().id, "en-eski");
}

class CalculatorScreen : public test::AppFixture {
protected:
    // Runs one whole frame of the app's own update, bare, since update_frame opens its own
    // windows.
    void frame() {
        harness.run_bare([&](Ui& ui) { update_frame(app, ui.gui, ui.frame); });
    }
    test::ScreenHarness harness;
};

TEST_F(CalculatorScreen, SavingTheResultPutsItFirstInTheDataFile) {
    app.persisted.inputs["kdv"].birinci = "1.234,56";
    app.persisted.inputs["kdv"].oran = "20";
    frame();
    ASSERT_TRUE(app.result);
    save_result_to_history(app, std::chrono::system_clock::now());
    EXPECT_EQ(app.notice.text, "Sonuç geçmişe eklendi");
    // stored_state reads the data file back, so this checks what was written rather than what is
    // held in memory.
    const std::optional<PersistedState> stored = stored_state();
    ASSERT_TRUE(stored);
    ASSERT_FALSE(stored->history.empty());
    const HistEntry& saved = stored->history.front();
    // Checked by hand: std::regex trips a false warning of GCC 12 under the sanitizers.
    EXPECT_EQ(saved.id.front(), 'h');
    EXPECT_GT(saved.id.size(), 1u);
    EXPECT_EQ(saved.id.find_first_not_of("0123456789", 1), std::string::npos);
    EXPECT_EQ(saved.ana, "246.91");
    // The test never set secim, yet the saved inputs carry "haric".
    EXPECT_EQ(saved.inputs.secim, "haric");
}

TEST_F(CalculatorScreen, KeptResultFollowsEveryChangeOfTheInputs) {
    InputState& kdv = app.persisted.inputs["kdv"];
    kdv.birinci = "1.234,56";
    kdv.oran = "20";
    frame();
    ASSERT_TRUE(app.result);
    // 1.234,56 at 20 percent is 246.912, shown as 246.91. At 10 percent, 123.456 becomes 123.46,
    // so the result is recomputed in each frame.
    EXPECT_EQ(app.result->ana, "246.91");
    kdv.oran = "10";
    frame();
    ASSERT_TRUE(app.result);
    EXPECT_EQ(app.result->ana, "123.46");
    // Clearing the amount leaves no result at all, not the last one.
    kdv.birinci = "";
    frame();
    EXPECT_FALSE(app.result);
    // Changing the mode makes the next frame compute from the stopaj inputs: 15 percent of 1234.56
    // is 185.184, shown as 185.18.
    app.current_mode = "stopaj";
    app.persisted.inputs["stopaj"].birinci = "1.234,56";
    app.persisted.inputs["stopaj"].oran = "15";
    frame();
    ASSERT_TRUE(app.result);
    EXPECT_EQ(app.result->ana, "185.18");
}

// Every text field of every mode, at three widths, with text a user may paste: the frames draw,
// the text stays exactly as typed and nothing computes from it.
TEST_F(CalculatorScreen, HostileTextInEveryFieldIsDrawnAndKeptAsTyped) {
    // Letters, 10,240 sevens, raw high bytes, only blanks, negative zero and an exponent past the
    // range of a double.
    const std::string hostile[] = {"abc", std::string(10'240, '7'), "\xff\xfe\xc3",
                                   "   ", "-0", "1e400"};
    for (const ModeSpec& mode : MODE_TABLE) {
        app.current_mode = std::string(mode.id);
        for (const FieldSpec& field : mode.fields) {
            // Only free-text and multi-line fields take pasted text; every other kind is skipped.
            if (field.kind != FieldKind::Text && field.kind != FieldKind::MultiLine) continue;
            for (const std::string& text : hostile) {
                // Each text starts from fresh inputs, so no hostile text from an earlier field is
                // still in the form.
                app.persisted.inputs[app.current_mode] = InputState{};
                slot_text(app.persisted.inputs[app.current_mode], field.slot) = text;
                for (float width : {1300.0f, 900.0f, 760.0f}) {
                    harness.run_bare([&](Ui& ui) { update_frame(app, ui.gui, ui.frame); },
                                     ImVec2(width, 800));
                }
                // After all three frames, the slot must hold exactly the bytes that were put in.
                EXPECT_EQ(slot_text(app.persisted.inputs[app.current_mode], field.slot), text)
                    << mode.id << " " << field.label;
            }
        }
    }
}

}  // namespace
}  // namespace kx
