/*
 * Checks how carry_out_requests applies what a widget frame asked for to the AppState: keypad
 * keys, copy, saving to history, a mode change, a restored history row, clearing, and the window's
 * size and position. Each test builds a frame with frame_of, which writes the mode and starts the
 * frame at the fixed moment NOW. It then sets request fields on the frame and checks the outcome's
 * clipboard text and save flag, along with the state that changed. A frame's result is computed
 * when the frame starts, so a test that edits inputs afterwards calls frame_of again to see the
 * settled result.
 */
#include "widget/widget_requests.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "kx/ui/app_state.hpp"

namespace kx::widget {
namespace {

using namespace std::chrono;

// A fixed moment keeps the outputs predictable. A saved history id is "w" followed by this
// wall-clock count of nanoseconds, and the copy time is the monotonic part.
const Moment NOW{system_clock::time_point{nanoseconds(1'765'000'000'000'000'042)},
                 MonotonicTime{seconds(500)}};

InputState inputs_with(std::string tevkifat_pay, std::string secim) {
    // Only these two fields are set and the rest stay at their defaults, so a whole-struct
    // comparison also pins the untouched fields.
    InputState input;
    input.tevkifat_pay = std::move(tevkifat_pay);
    input.secim = std::move(secim);
    return input;
}

WindowReading sized(Vec2 inner) {
    WindowReading reading;
    reading.inner_size = inner;
    return reading;
}

WindowReading placed(Vec2 corner, bool drag_in_progress = false) {
    WindowReading reading;
    reading.outer_position = corner;
    reading.drag_in_progress = drag_in_progress;
    return reading;
}

// A frame of the given mode as the start of a frame builds it, with no requests.
WidgetFrame frame_of(AppState& app, std::string mode) {
    app.persisted.widget.mod = std::move(mode);
    // The frame is started after the mode is written, so its result and rows belong to that mode.
    return start_widget_frame(app, NOW);
}

TEST(WidgetKeypadTarget, FocusedFieldOfTheFirstTwoTextFields) {
    struct Case {
        std::string mode;
        std::uint64_t focus;
        std::string InputState::*slot;
    };
    // The keys land in the field chosen by the focus. In kdv, 0 gives birinci and 1 gives oran,
    // and a focus past the fields, such as 7, still gives oran.
    const Case cases[] = {
        {"kdv", 0, &InputState::birinci},
        {"kdv", 1, &InputState::oran},
        {"kdv", 7, &InputState::oran},
        // The batch mode's only Text field takes the keys whatever the focus says.
        {"batch", 1, &InputState::oran},
        // The third Text field of the mode is never a target.
        {"compound", 1, &InputState::ikinci},
    };
    for (const Case& c : cases) {
        AppState app;
        app.widget_focus = c.focus;
        WidgetFrame frame = frame_of(app, c.mode);
        frame.keys = {'1', '2', ',', '5'};
        const RequestOutcome outcome = carry_out_requests(app, frame, {});
        // A member pointer lets each case name the field that should have received the keys.
        EXPECT_EQ(app.persisted.inputs[c.mode].*c.slot, "12,5") << c.mode << " " << c.focus;
        EXPECT_FALSE(outcome.save);  // typing reaches the file with the next save
    }
}

TEST(WidgetKeypadTarget, EditingKeysAndModesWithoutATarget) {
    AppState app;
    app.persisted.inputs["kdv"].birinci = "";
    app.persisted.inputs["kdv"].oran = "20";
    WidgetFrame frame = frame_of(app, "kdv");
    // Starting from an empty birinci, the first Backspace leaves it empty, '7' writes "7", and the
    // next Backspace removes it. The last Backspace has nothing to remove. oran stays "20", so the
    // keys reach only the focused field.
    frame.keys = {KEY_BACKSPACE, '7', KEY_BACKSPACE, KEY_BACKSPACE};
    carry_out_requests(app, frame, {});
    EXPECT_EQ(app.persisted.inputs["kdv"].birinci, "");
    EXPECT_EQ(app.persisted.inputs["kdv"].oran, "20");

    app.persisted.inputs["kdv"].birinci = "1.000";
    // KEY_CLEAR empties the target field and leaves the other field alone.
    frame.keys = {KEY_CLEAR};
    carry_out_requests(app, frame, {});
    EXPECT_EQ(app.persisted.inputs["kdv"].birinci, "");
    EXPECT_EQ(app.persisted.inputs["kdv"].oran, "20");

    AppState unknown;
    WidgetFrame dropped = frame_of(unknown, "yok");
    dropped.keys = {'1'};
    carry_out_requests(unknown, dropped, {});
    // The unknown mode "yok" still stores what is typed. The '1' lands in tevkifat_pay and secim
    // stays empty.
    EXPECT_EQ(unknown.persisted.inputs["yok"], inputs_with("1", ""));
}

TEST(WidgetCopy, TextOfTheResultAndOneLineWhenTheRestIsEmpty) {
    DisplayFormat display;
    CalcResult bare;
    bare.ana = "1234.5";
    // With only ana set, the copy is a single line: the mode's title, then 1234.5 written with dot
    // grouping, a comma and two decimals, then the lira sign. An unknown mode gets a fallback
    // title instead.
    EXPECT_EQ(widget_copy_text("kdv", bare, {}, display), "KDV Hesaplama: 1.234,50 \u20BA");
    EXPECT_EQ(widget_copy_text("yok", bare, {}, display), "Bilinmeyen mod: 1.234,50 \u20BA");

    CalcResult full;
    full.ana = "240";
    full.alt = "1440";
    full.summary = "1.200 + %20 KDV";
    full.details = {{"KDV", "240"}, {"Değişim %", "12.5"}, {"İşlem kodu", "4A"}};
    // Precision 0 prints 1440 as 1.440 and rounds 12.5 up to 13. The "Değişim %" detail comes out
    // as %13, while "4A", which is not a number, is copied as it stands.
    display.precision = 0;
    EXPECT_EQ(widget_copy_text("kdv", full, {}, display),
              "KDV Hesaplama: 240 \u20BA\nDiğer: 1.440 \u20BA\n1.200 + %20 KDV\nKDV: 240 \u20BA\n"
              "Değişim %: %13\nİşlem kodu: 4A");
}

TEST(WidgetRequests, CopyAndSaveNeedAResult) {
    AppState app;
    app.persisted.inputs["kdv"].birinci = "1.000";
    app.persisted.inputs["kdv"].oran = "20";
    WidgetFrame frame = frame_of(app, "kdv");
    // birinci 1.000 and oran 20 are enough to give a result when the frame starts.
    ASSERT_TRUE(frame.result);
    frame.copy_requested = true;
    frame.save_requested = true;
    const RequestOutcome outcome = carry_out_requests(app, frame, {});
    EXPECT_EQ(outcome.clipboard,
              widget_copy_text("kdv", *frame.result, frame.units, frame.display));
    EXPECT_EQ(app.widget_copied_at, NOW.monotonic);
    EXPECT_TRUE(outcome.save);
    ASSERT_EQ(app.persisted.history.size(), 1u);
    // The id is "w" followed by NOW's nanosecond count.
    EXPECT_EQ(app.persisted.history[0].id, "w1765000000000000042");
    EXPECT_EQ(app.persisted.history[0].inputs.birinci, "1.000");
    EXPECT_EQ(app.notice.text, "Widget sonucu geçmişe eklendi");

    // A full history keeps its length: the new entry first, the oldest gone.
    app.persisted.history.resize(100);
    // The last entry is marked so the test can see that it is the one dropped.
    app.persisted.history.back().id = "h-oldest";
    frame.copy_requested = false;
    carry_out_requests(app, frame, {});
    ASSERT_EQ(app.persisted.history.size(), 100u);
    EXPECT_EQ(app.persisted.history.front().id, "w1765000000000000042");
    EXPECT_NE(app.persisted.history.back().id, "h-oldest");

    AppState empty;
    WidgetFrame none = frame_of(empty, "kdv");
    // Without inputs there is no result. Copy and save then do nothing: no clipboard text, no
    // save, no copy time and no history entry.
    ASSERT_FALSE(none.result);
    none.copy_requested = true;
    none.save_requested = true;
    const RequestOutcome nothing = carry_out_requests(empty, none, {});
    EXPECT_FALSE(nothing.clipboard);
    EXPECT_FALSE(nothing.save);
    EXPECT_FALSE(empty.widget_copied_at);
    EXPECT_TRUE(empty.persisted.history.empty());
}

// The frame's result was computed before its form was drawn; what the keypad and the fields
// wrote in the same frame (Enter in a field asks for the copy at once) is what copy and save use.
TEST(WidgetRequests, CopyAndSaveUseTheInputsTypedInTheSameFrame) {
    struct Case {
        const char* name;
        bool by_keypad;  // else written by the field while the form was drawn
        bool copy;       // else save
    };
    const Case cases[] = {{"keypad, copy", true, true},
                          {"keypad, save", true, false},
                          {"field, copy", false, true},
                          {"field, save", false, false}};
    for (const Case& c : cases) {
        AppState app;
        app.widget_focus = 1;
        InputState& kdv = app.persisted.inputs["kdv"];
        kdv.birinci = "1.000";
        kdv.oran = "1";
        WidgetFrame frame = frame_of(app, "kdv");
        ASSERT_TRUE(frame.result);
        if (c.by_keypad) {
            // With focus 1, '8' goes into oran and turns "1" into "18". The other path writes "18"
            // directly, as the field would while the form is drawn.
            frame.keys = {'8'};
        } else {
            kdv.oran = "18";
        }
        frame.copy_requested = c.copy;
        frame.save_requested = !c.copy;
        const RequestOutcome outcome = carry_out_requests(app, frame, {});

        const WidgetFrame settled = frame_of(app, "kdv");
        ASSERT_TRUE(settled.result);
        // 1.000 at 18 gives 180, while the frame's own result was computed at 1 and would give 10.
        // Expecting 180 shows that the new inputs were used.
        ASSERT_EQ(settled.result->ana, "180") << c.name;
        if (c.copy) {
            EXPECT_EQ(outcome.clipboard, widget_copy_text("kdv", *settled.result, settled.units, frame.display))
                << c.name;
        } else {
            ASSERT_EQ(app.persisted.history.size(), 1u) << c.name;
            EXPECT_EQ(app.persisted.history[0].ana, "180") << c.name;
            // The history entry's detay is the result's summary line.
            EXPECT_EQ(app.persisted.history[0].detay, settled.result->summary) << c.name;
            EXPECT_EQ(app.persisted.history[0].inputs.oran, "18") << c.name;
        }
    }
}

TEST(WidgetRequests, ModeChangeRestoreAndClear) {
    AppState app;
    app.widget_mode_search = "sto";
    WidgetFrame frame = frame_of(app, "kdv");
    // Selecting a mode stores it, empties the mode search, and gives the new mode's secim a
    // starting value: "brut" for stopaj.
    frame.selected_mode = "stopaj";
    EXPECT_TRUE(carry_out_requests(app, frame, {}).save);
    EXPECT_EQ(app.persisted.widget.mod, "stopaj");
    EXPECT_EQ(app.widget_mode_search, "");
    EXPECT_EQ(app.persisted.inputs["stopaj"].secim, "brut");

    InputState kept;
    kept.birinci = "500";
    frame = frame_of(app, "stopaj");
    // A restored row switches both the stored mode and current_mode to the row's mode and copies
    // its inputs in whole.
    frame.restore_row = {"margin", kept};
    EXPECT_TRUE(carry_out_requests(app, frame, {}).save);
    EXPECT_EQ(app.persisted.widget.mod, "margin");
    EXPECT_EQ(app.current_mode, "margin");
    EXPECT_EQ(app.persisted.inputs["margin"], kept);
    EXPECT_EQ(app.notice.text, "Kayıt widget'a geri yüklendi");

    app.persisted.inputs["kdv"] = inputs_with("4", "dahil");
    app.persisted.inputs["kdv"].birinci = "1";
    frame = frame_of(app, "kdv");
    // Clearing empties birinci and resets tevkifat_pay to "1" and secim to "haric", rather than
    // leaving them empty.
    frame.clear_requested = true;
    EXPECT_TRUE(carry_out_requests(app, frame, {}).save);
    EXPECT_EQ(app.persisted.inputs["kdv"], inputs_with("1", "haric"));
    EXPECT_EQ(app.notice.text, "Widget girdileri temizlendi");
}

TEST(WidgetRequests, WindowSizeIsStoredClampedAndOnlyWhenTheStoredValueChanges) {
    AppState app;
    WidgetFrame frame = frame_of(app, "kdv");  // 340 x 300 stored: the base is 340 x 300
    // 341 x 302 is no more than two points off the base on either side, so nothing is stored.
    EXPECT_FALSE(carry_out_requests(app, frame, sized(Vec2{341, 302})).save);

    // Both sides are clamped: 150 rises to the 200 minimum and 1000 falls to the 900 maximum.
    EXPECT_TRUE(carry_out_requests(app, frame, sized(Vec2{150, 1000})).save);
    EXPECT_EQ(app.persisted.widget.genislik, 200);
    EXPECT_EQ(app.persisted.widget.yukseklik, 900);

    // A compact window the user made larger keeps differing from 220 x 160: it is stored once.
    app.persisted.widget.kompakt = true;
    frame = frame_of(app, "kdv");
    EXPECT_TRUE(carry_out_requests(app, frame, sized(Vec2{260, 200})).save);
    EXPECT_FALSE(carry_out_requests(app, frame, sized(Vec2{260, 200})).save);
    EXPECT_EQ(app.persisted.widget.genislik, 260);

    frame.form_switched = true;
    // In a frame where the form switched, the size reading is not stored, however far it is from
    // the base.
    EXPECT_FALSE(carry_out_requests(app, frame, sized(Vec2{500, 500})).save);
}

TEST(WidgetRequests, WindowPositionOutsideSendsAndDrags) {
    using Pos = std::pair<float, float>;
    AppState app;
    WidgetFrame frame = frame_of(app, "kdv");
    // 12000 lies past the position bound, so nothing is stored and konum stays empty.
    EXPECT_FALSE(carry_out_requests(app, frame, placed(Vec2{12000, 40})).save);
    EXPECT_FALSE(app.persisted.widget.konum);

    EXPECT_TRUE(carry_out_requests(app, frame, placed(Vec2{12, 40})).save);
    EXPECT_EQ(app.persisted.widget.konum, (Pos{12, 40}));
    // A half-point move on each axis stays within the one-point threshold.
    EXPECT_FALSE(carry_out_requests(app, frame, placed(Vec2{12.5f, 40.5f})).save);

    const WindowReading moved = placed({300, 200});
    frame.position_sent = true;
    // The position is not stored while the frame has sent a position, while the frame is dragging,
    // or while the reading reports a drag in progress. The stored 12, 40 outlasts all three
    // readings.
    EXPECT_FALSE(carry_out_requests(app, frame, moved).save);
    frame.position_sent = false;
    frame.dragging = true;
    EXPECT_FALSE(carry_out_requests(app, frame, moved).save);
    frame.dragging = false;
    EXPECT_FALSE(carry_out_requests(app, frame, placed({300, 200}, true)).save);
    EXPECT_EQ(app.persisted.widget.konum, (Pos{12, 40}));
}

TEST(WidgetFrameStart, RecentRowsAreTheThreeNewestEntries) {
    AppState app;
    EXPECT_TRUE(frame_of(app, "kdv").rows.empty());
    for (int i = 0; i < 5; ++i) {
        HistEntry entry;
        entry.id = "h" + std::to_string(i);
        entry.timestamp = 1'765'000'000 + i * 60;
        entry.mode = i == 0 ? "yok" : "kdv";
        entry.ana = "1234.5";
        // Entries are pushed to the back here, so entry 0, of the unknown mode, comes first.
        app.persisted.history.push_back(entry);
    }
    const WidgetFrame frame = frame_of(app, "kdv");
    // Saves insert at the front of history, so the rows are the first three entries, whatever
    // their timestamps. The unknown mode is shown under its fallback title.
    ASSERT_EQ(frame.rows.size(), 3u);
    EXPECT_EQ(frame.rows[0].label, "Bilinmeyen mod \u00B7 1.234,50 \u20BA");
    EXPECT_EQ(frame.rows[0].time, "06.12 05:46");
    EXPECT_EQ(frame.rows[1].label, "KDV Hesaplama \u00B7 1.234,50 \u20BA");
}

}  // namespace
}  // namespace kx::widget
