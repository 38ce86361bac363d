/*
 * Tests the period archive window. build_archive_view groups the stored periods by year and builds
 * the CSV and summary texts, and periods_for_cari narrows the periods to one card. The drawn
 * window is checked through WindowDriver and the drawn-text rows: each toolbar test opens the
 * window, draws a few frames, resizes the window by its title and then reads item positions and
 * text from Dear ImGui's window data.
 */
#include "kx/ui/tool_windows/archive_window.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app_fixture.hpp"
#include "drawn_text.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "screen_harness.hpp"
#include "window_driver.hpp"

namespace kx {
namespace {

// Apart from id, year, net, odenecek and cari, every period built here has the same figures:
// hesaplanan is "200" and indirilecek is "80", so two periods sum to 400,00 and 160,00 in the
// summary test.
DonemKayit period(std::string id, int year, std::string net, bool odenecek, std::string cari = "") {
    return {std::move(id), year,           1,        "1000", "400",           "0", "200",
            "80",          std::move(net), odenecek, "20",   std::move(cari), 0};
}

std::vector<std::string> ids(const std::vector<DonemKayit>& periods) {
    std::vector<std::string> out;
    for (const DonemKayit& p : periods) out.push_back(p.id);
    return out;
}

// Precision 2 with the ₺ symbol, the format the summary expectations below are written for.
const DisplayFormat TL{2, "\u20BA", true};

// Years come newest first, but periods inside a year keep their stored order, so 2026-02 stays
// before 2026-01. In the 2026 totals, devreden is the size of the one negative net, 500, and net
// sums both periods: -500 + 120 = -380. The CSV ignores the grouping and lists the rows as stored.
// A negative net is written with a leading apostrophe, '-500, and Durum follows odenecek.
TEST(ArchiveWindow, GroupsByYearWhileTheCsvKeepsTheStoredOrder) {
    PersistedState state;
    state.donemler = {period("2025-11", 2025, "120", true), period("2026-02", 2026, "-500", false),
                      period("2026-01", 2026, "120", true)};
    const ArchiveView view = build_archive_view(state, "");
    ASSERT_EQ(view.groups.size(), 2U);
    EXPECT_EQ(view.groups[0].year, 2026);
    EXPECT_EQ(ids(view.groups[0].periods), (std::vector<std::string>{"2026-02", "2026-01"}));
    EXPECT_EQ(ids(view.groups[1].periods), (std::vector<std::string>{"2025-11"}));
    EXPECT_EQ(view.groups[0].totals.devreden, "500");
    EXPECT_EQ(view.groups[0].totals.net, "-380");

    EXPECT_EQ(view.csv_text,
              "\xEF\xBB\xBF"
              R"("Dönem","Yıl","Cari","Satış","Alış","Hesaplanan","İndirilecek","Net","Durum")"
              "\n"
              R"("2025-11","2025","","1000","400","200","80","120","Ödenecek")"
              "\n"
              R"("2026-02","2026","","1000","400","200","80","'-500","Devreden")"
              "\n"
              R"("2026-01","2026","","1000","400","200","80","120","Ödenecek")");
}

// For the two 2026 periods, the one odenecek net 1234.5 shows as 1.234,50, with dot thousands and
// a comma decimal. Devreden is 500, from the -500 net, and the general net is 1234.5 - 500 =
// 734,50.
TEST(ArchiveWindow, SummaryOfTheYearGroups) {
    const std::vector<DonemKayit> periods = {period("2026-02", 2026, "-500", false),
                                             period("2026-01", 2026, "1234.5", true)};
    EXPECT_EQ(build_archive_summary(group_donemler_by_year(periods), TL),
              "DÖNEM KDV BEYAN ÖZETİ\n"
              "\n2026 — 2 dönem\n"
              "Hesaplanan KDV: 400,00 ₺\n"
              "İndirilecek KDV: 160,00 ₺\n"
              "Ödenecek net: 1.234,50 ₺\n"
              "Devreden net: 500,00 ₺\n"
              "Genel net: 734,50 ₺\n");
    // With no groups, the summary is one fixed sentence with no heading.
    EXPECT_EQ(build_archive_summary({}, TL), "Arşivde dönem kaydı yok.");
}

TEST(ArchiveWindow, FilterByClientCard) {
    PersistedState state;
    state.donemler = {period("2026-03", 2026, "1", true, "c1"),
                      period("2026-03", 2026, "2", true, "c2"),
                      period("2026-02", 2026, "3", true, "")};
    // The filter matches a card id exactly. "c" is a prefix of both ids yet keeps nothing, and an
    // id that no card has also keeps nothing. The empty filter keeps the period whose cari is
    // empty as well.
    const struct {
        std::string filter;
        std::vector<std::string> nets;
    } cases[] = {{"", {"1", "2", "3"}}, {"c1", {"1"}}, {"c", {}}, {"silinmiş", {}}};
    for (const auto& c : cases) {
        std::vector<std::string> nets;
        for (const DonemKayit& p : periods_for_cari(state.donemler, c.filter)) {
            nets.push_back(p.net);
        }
        EXPECT_EQ(nets, c.nets) << c.filter;
    }
    // Even an empty view carries the CSV header row, with no trailing newline, and the empty
    // summary text.
    const ArchiveView none = build_archive_view(state, "silinmiş");
    EXPECT_TRUE(none.groups.empty());
    EXPECT_EQ(none.csv_text,
              "\xEF\xBB\xBF"
              R"("Dönem","Yıl","Cari","Satış","Alış","Hesaplanan","İndirilecek","Net","Durum")");
    EXPECT_EQ(none.summary_text, "Arşivde dönem kaydı yok.");
}

// The window draws in both themes, with and without periods, and drawing changes nothing.
TEST(ArchiveWindow, BodyDrawsWithoutChangingTheState) {
    test::ScreenHarness harness;
    // This is a plain AppState rather than the fixture, with an empty data path, because only the
    // in-memory state is compared.
    AppState app;
    app.data_path = "";
    app.persisted.cariler = {{"c1", "Defne"}};
    for (const char* theme : {"dark", "light"}) {
        for (const char* filter : {"", "c1", "silinmiş"}) {
            app.persisted.theme = theme;
            app.archive_cari_filter = filter;
            app.persisted.donemler = {period("2026-02", 2026, "-500", false, "c1"),
                                      period("2025-11", 2025, "120", true)};
            // This copy is compared after drawing: the body may read the state but must leave
            // persisted, the filter and preview_open as they were.
            const PersistedState before = app.persisted;
            harness.run([&](Ui& ui) { show_donem_arsivi_window_body(app, ui); });
            EXPECT_EQ(app.persisted, before);
            EXPECT_EQ(app.archive_cari_filter, filter);
            EXPECT_FALSE(app.preview_open);
        }
    }
}

class ArchiveToolbar : public test::AppFixture {
protected:
    test::WindowDriver window{[this](Ui& ui) { show_donem_arsivi_window(app, ui); }};
};

TEST_F(ArchiveToolbar, FilterAndBothButtonsFitTheDefaultWidthInsideTheMargins) {
    app.archive_open = true;
    app.persisted.cariler = {{"c1", "Çok Uzun Adlı Bir Müşteri Ticaret ve Sanayi Anonim Şirketi"}};
    app.archive_cari_filter = "c1";
    app.persisted.donemler = {period("2026-02", 2026, "1210500", true, "c1")};
    window.draw();
    const ImGuiWindow* frame = ImGui::FindWindowByName("Dönem KDV Arşivi");
    ASSERT_NE(frame, nullptr);
    const float right = frame->Pos.x + frame->Size.x;
    // A horizontal line through the toolbar row, measured down from the window top past the title
    // bar and the top inset.
    const float toolbar_y = frame->Pos.y + frame->TitleBarHeight() + TOOL_WINDOW_INSET.y + 17;

    // items_across gives the left and right edge of each item the line crosses, in order, so front
    // and back hold the outermost edges.
    const auto items = window.items_across(toolbar_y, frame->Pos.x, right);
    ASSERT_EQ(items.size(), 3U);  // the filter combo, "CSV indir", "Beyan özeti"
    EXPECT_GE(items.front().first, frame->Pos.x + TOOL_WINDOW_INSET.x);
    EXPECT_LE(items.back().second, right - TOOL_WINDOW_INSET.x);
}

// A user narrows the window at the largest zoom: the toolbar's rows wrap instead of running past
// its right edge, and each button is still there to click.
TEST_F(ArchiveToolbar, ButtonsStayInsideANarrowedWindow) {
    app.archive_open = true;
    app.persisted.cariler = {{"c1", "Defne"}};
    window.use_program_fonts(1.25);
    for (const float width : {620.0f, 420.0f, 300.0f, 220.0f}) {
        SCOPED_TRACE("width " + std::to_string(width));
        // The first draw creates the window, because SetWindowSize by name does nothing for a
        // window that does not exist yet. The two draws after it lay out frames at the new width.
        window.draw();
        ImGui::SetWindowSize("Dönem KDV Arşivi", ImVec2(width, 400));
        window.draw();
        window.draw();
        const ImGuiWindow* frame = ImGui::FindWindowByName("Dönem KDV Arşivi");
        ASSERT_NE(frame, nullptr);
        // The furthest content reached on the frame stays inside the right margin.
        EXPECT_LE(frame->DC.CursorMaxPos.x, frame->Pos.x + width - TOOL_WINDOW_INSET.x);

        const ImRect toolbar(frame->Pos.x, frame->Pos.y + frame->TitleBarHeight(),
                             frame->Pos.x + width, frame->Pos.y + 200);
        // The button's id as ImGui derives it: "##knop" is hashed under "Beyan özeti", which is
        // hashed under the window id.
        const ImGuiID summary = ImHashStr("##knop", 0, ImHashStr("Beyan özeti", 0, frame->ID));
        // The search is limited to the band from the title bar to 200 px down, where the wrapped
        // toolbar rows lie.
        const std::optional<ImVec2> at = window.find_item(summary, toolbar);
        ASSERT_TRUE(at) << "\"Beyan özeti\" is not where the pointer can reach it";
        window.click(*at);
        EXPECT_TRUE(app.preview_open);
        // The preview is closed again so that the next width starts from the same state.
        app.preview_open = false;
    }
}

bool any_row_holds(const std::vector<std::string>& rows, std::string_view text) {
    return std::ranges::any_of(
        rows, [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

// Dragged as narrow as it goes at the largest zoom, the archive shows every amount whole: a
// period's amount that does not fit beside its labels takes a line of its own, and the window
// is never narrower than the widest amount with its name.
TEST_F(ArchiveToolbar, EveryAmountStaysWholeDownToTheNarrowestWindow) {
    app.archive_open = true;
    const auto large = [](std::string id, int year, std::string net, bool odenecek) {
        DonemKayit p = period(std::move(id), year, std::move(net), odenecek);
        p.hesaplanan = "19753086.42";
        p.indirilecek = "2469135.78";
        return p;
    };
    app.persisted.donemler = {large("2026-02", 2026, "17283950.64", true),
                              large("2026-01", 2026, "-1234567.89", false),
                              large("2025-12", 2025, "987654.32", true)};
    // The 2026 totals are hesaplanan 2 × 19,753,086.42 = 39,506,172.84 and indirilecek 2 ×
    // 2,469,135.78 = 4,938,271.56. Only 2026-02 is odenecek, so that total equals its net, and
    // devreden is the size of -1234567.89. The 2025 year has no carried period, so its devreden is
    // 0,00.
    const std::string_view amounts[] = {
        "17.283.950,64₺",           "-1.234.567,89₺",           "987.654,32₺",
        "Hesaplanan39.506.172,84₺", "İndirilecek4.938.271,56₺", "Ödenecek17.283.950,64₺",
        "Devreden1.234.567,89₺",    "Hesaplanan19.753.086,42₺", "Devreden0,00₺",
    };
    window.use_program_fonts(1.25);
    for (const float width : {620.0f, 360.0f, 280.0f, 240.0f, 32.0f}) {
        SCOPED_TRACE("width " + std::to_string(width));
        window.draw();
        ImGui::SetWindowSize("Dönem KDV Arşivi", ImVec2(width, 600));
        window.draw();
        window.draw();
        const std::vector<std::string> rows = test::drawn_rows("Dönem KDV Arşivi");
        for (const std::string_view amount : amounts) {
            EXPECT_TRUE(any_row_holds(rows, amount)) << amount;
        }
    }
}

// A year of large periods, taller than the window: the scroll bar shows beside the list. At
// the narrowest width the window allows, at every zoom the settings offer, with the symbol on
// and off and with each precision, every total and every period's amount is whole: none is cut
// by the scroll area's edge. And the width is no wider than that needs: the widest of them
// spans the list's width.
TEST_F(ArchiveToolbar, EveryAmountStaysWholeBesideTheScrollBarAtTheNarrowestWindow) {
    app.archive_open = true;
    // Twelve 2026 periods are added, December first. November and December carry -99999999.99, and
    // the ten others are odenecek with 17283950.64. Ids are zero-padded, so month 9 gives
    // "2026-09".
    for (int month = 12; month >= 1; --month) {
        const bool carried = month >= 11;
        DonemKayit p = period((month < 10 ? "2026-0" : "2026-") + std::to_string(month), 2026,
                              carried ? "-99999999.99" : "17283950.64", !carried);
        p.hesaplanan = "19753086.42";
        p.indirilecek = "2469135.78";
        app.persisted.donemler.push_back(p);
    }
    // Only the totals are taken from the view. The expected strings are built from them with the
    // current format, so they follow each precision and symbol setting. For example, odenecek is
    // 10 × 17,283,950.64 = 172,839,506.40.
    const ArchiveView view = build_archive_view(app.persisted, "");
    ASSERT_EQ(view.groups.size(), 1U);
    const DonemToplami& totals = view.groups.front().totals;
    // Finds the list's child window by the "##donem-arsivi" in its name; it gives null when no
    // such child has been drawn.
    const auto scroll_area = [] {
        for (ImGuiWindow* window : GImGui->Windows) {
            if (std::string_view(window->Name).find("##donem-arsivi") != std::string_view::npos) {
                return window;
            }
        }
        return static_cast<ImGuiWindow*>(nullptr);
    };
    for (const double zoom : {0.85, 1.0, 1.1, 1.25}) {
        window.use_program_fonts(zoom);
        for (const bool symbol : {true, false}) {
            for (const std::uint64_t precision : {0U, 2U, 4U}) {
                app.persisted.show_currency_symbol = symbol;
                app.persisted.precision = precision;
                const DisplayFormat format = display_format_of(app.persisted);
                SCOPED_TRACE("zoom " + std::to_string(zoom) + (symbol ? " with" : " without") +
                             " the symbol, precision " + std::to_string(precision));
                window.draw();
                // A 32 px width asks for less than the window allows, so the width checked is the
                // minimum the window sets itself.
                ImGui::SetWindowSize("Dönem KDV Arşivi", ImVec2(32, 400));
                window.draw();
                window.draw();
                const ImGuiWindow* area = scroll_area();
                ASSERT_NE(area, nullptr);
                ASSERT_TRUE(area->ScrollbarY) << "the list does not scroll";

                const std::vector<std::string> rows = test::drawn_rows("Dönem KDV Arşivi");
                // The first three totals are followed by a "·" separator on their row, so they are
                // matched with it; devreden is matched without one.
                const std::string whole[] = {
                    "Hesaplanan" + format_amount(totals.hesaplanan, format) + "·",
                    "İndirilecek" + format_amount(totals.indirilecek, format) + "·",
                    "Ödenecek" + format_amount(totals.odenecek, format) + "·",
                    "Devreden" + format_amount(totals.devreden, format),
                    format_amount("17283950.64", format),
                    format_amount("-99999999.99", format),
                };
                for (const std::string& text : whole) {
                    EXPECT_TRUE(any_row_holds(rows, test::without_blanks(text))) << text;
                }
                // Of the list's drawn rows that equal one of these texts, the widest must nearly
                // fill the work rect, so the minimum width is no wider than the widest amount
                // needs.
                float widest = 0;
                for (const test::DrawnRow& row : test::drawn_text_rows({area->DrawList})) {
                    if (std::ranges::find(whole, row.text, test::without_blanks) !=
                        std::end(whole)) {
                        widest = std::max(widest, row.box.GetWidth());
                    }
                }
                // The glyphs cover a little less than their advance: the dot's side bearings.
                EXPECT_GE(widest, area->WorkRect.GetWidth() - 3.0f) << "room to spare";
            }
        }
    }
}

// Names and symbols are the user's text: "##" in them is drawn, never taken as an id.
TEST_F(ArchiveToolbar, TwoHashesInANameOrASymbolAreShownAsTheyAre) {
    app.archive_open = true;
    // Longer than the combo box: the list grows to show it whole, the closed box cuts it.
    const std::string name = "Kısa##Uzun Ad Ticaret ve Sanayi Anonim Şirketi İstanbul Şubesi";
    app.persisted.cariler = {{"c1", name}, {"c2", "Diğer"}};
    // The symbol is user text as well, so "T##" must appear unchanged after the net amount.
    app.persisted.currency_symbol = "T##";
    app.persisted.donemler = {period("2026-02", 2026, "1210500", true, "c1")};
    window.use_program_fonts();
    window.draw();
    window.draw();
    EXPECT_TRUE(any_row_holds(test::drawn_rows("Dönem KDV Arşivi"), "Net1.210.500,00T##"));

    const ImGuiWindow* frame = ImGui::FindWindowByName("Dönem KDV Arşivi");
    ASSERT_NE(frame, nullptr);
    const float toolbar_y = frame->Pos.y + frame->TitleBarHeight() + TOOL_WINDOW_INSET.y + 17;
    const auto items = window.items_across(toolbar_y, frame->Pos.x, frame->Pos.x + frame->Size.x);
    ASSERT_FALSE(items.empty());
    // Clicks the middle of the first toolbar item, the filter combo, to open its popup.
    window.click(ImVec2((items.front().first + items.front().second) / 2, toolbar_y));
    window.draw();
    // The combo's popup window is "##Combo_00". Its rows are "Tümü" followed by the card names in
    // stored order.
    const std::vector<std::string> options = test::drawn_rows("##Combo_00");
    EXPECT_EQ(options, (std::vector<std::string>{"Tümü", test::without_blanks(name), "Diğer"}));

    const ImGuiWindow* popup = ImGui::FindWindowByName("##Combo_00");
    ASSERT_NE(popup, nullptr);
    const std::vector<float> rows =
        window.items_along(popup->Pos.x + 20, popup->Pos.y, popup->Pos.y + popup->Size.y);
    ASSERT_EQ(rows.size(), 3u);
    // rows[1] is the long name, and picking it sets the filter to that card's id.
    window.click(ImVec2(popup->Pos.x + 20, rows[1]));
    EXPECT_EQ(app.archive_cari_filter, "c1");
    window.draw();
    // The closed combo shows the name with its "##" part and cuts it with an ellipsis.
    EXPECT_TRUE(any_row_holds(test::drawn_rows("Dönem KDV Arşivi"), "Kısa##UzunAd"));
    EXPECT_TRUE(any_row_holds(test::drawn_rows("Dönem KDV Arşivi"), "…"));
}

}  // namespace
}  // namespace kx
