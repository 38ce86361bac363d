#include "kx/ui/widget/widget_window.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "drawn_text.hpp"
#include "kx/data/data_file.hpp"
#include "kx/ui/frame_update.hpp"
#include "kx/ui/theme.hpp"
#include "runner_rule.hpp"
#include "temp_folder.hpp"
#include "tool_windows/settings_parts.hpp"
#include "widget/widget_geometry.hpp"
#include "widget/widget_host.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;

class WidgetWindow : public ::testing::Test {
protected:
    WidgetWindow()
        : dir_(fs::path(::testing::TempDir()) /
               ("kx-widget-" + std::to_string(std::random_device{}()))),
          host_(gui_) {
        fs::create_directories(dir_);
        // No fonts are loaded: the toolkit's own font keeps the frames fast.
        app_.data_path = dir_ / "veri.json";
        app_.persisted.widget.aktif = true;
    }
    ~WidgetWindow() override { fs::remove_all(dir_); }

    // One frame of the main window with the widget step alone.
    void frame() {
        run([&] {
            Ui ui{gui_, host_};
            show_widget_window(app_, ui);
        });
    }
    // One frame of the main window with every step.
    void whole_frame() {
        run([&] { update_frame(app_, gui_, host_); });
    }
    template <class Draw>
    void run(Draw&& draw) {
        if (gui_.fonts_outdated()) gui_.rebuild_fonts();
        gui_.make_current();
        ImGui::GetIO().DisplaySize = display_;
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        draw();
        ImGui::Render();
        host_.frame_ended();
    }

    // The position the data file holds for the widget.
    std::optional<std::pair<float, float>> stored_position() const {
        const DataFileLoad loaded = load_data_file(app_.data_path);
        return loaded.state ? loaded.state->widget.konum : std::nullopt;
    }

    fs::path dir_;
    platform::GuiContext gui_;
    AppState app_;
    test::WidgetHostFrame host_;
    ImVec2 display_{1280, 800};  // the main window's size
};

TEST_F(WidgetWindow, DescribedEveryFrameWithItsFormsSizeAndThePositionOncePerOpening) {
    app_.persisted.widget.konum = std::pair{300.0f, 200.0f};
    app_.persisted.widget.ustte = false;
    frame();
    ASSERT_TRUE(host_.last_options);
    EXPECT_EQ(host_.last_options->title, "Kestrane \u00B7 Widget");
    EXPECT_EQ(host_.last_options->inner_size, (std::array<float, 2>{340, 300}));
    EXPECT_EQ(host_.last_options->min_inner_size, (std::array<float, 2>{220, 120}));
    EXPECT_FALSE(host_.last_options->decorated);
    EXPECT_FALSE(host_.last_options->always_on_top);
    EXPECT_EQ(host_.last_options->outer_position, (std::array<float, 2>{300, 200}));
    EXPECT_TRUE(app_.widget_position_restored);

    app_.persisted.widget.kompakt = true;
    frame();
    EXPECT_EQ(host_.last_options->inner_size, (std::array<float, 2>{220, 160}));
    EXPECT_FALSE(host_.last_options->outer_position);

    // Closed: nothing is shown and the next opening sends the position again.
    app_.persisted.widget.aktif = false;
    app_.widget_focus = 1;
    frame();
    EXPECT_EQ(host_.shown, 2);
    EXPECT_FALSE(app_.widget_position_restored);
    EXPECT_EQ(app_.widget_focus, 0u);
}

TEST_F(WidgetWindow, OutOfBoundPositionIsNotSentAndACloseRequestClearsAktif) {
    app_.persisted.widget.konum = std::pair{12000.0f, 40.0f};
    frame();
    EXPECT_FALSE(host_.last_options->outer_position);
    EXPECT_TRUE(app_.widget_position_restored);

    host_.close_next = true;
    frame();
    EXPECT_FALSE(app_.persisted.widget.aktif);
}

// The system closes the widget's window and the save of that fails: the notice is set after the
// floating windows of the frame were drawn, and must still show without further input.
TEST_F(WidgetWindow, AFailedSaveAtTheSystemsCloseShowsWithoutFurtherInput) {
    for (int i = 0; i < 4; ++i) whole_frame();    // the new window's first frames ask for more
    std::ofstream(dir_ / "yer") << "yer tutucu";  // a file where the data folder should be
    app_.data_path = dir_ / "yer" / "veri.json";
    host_.close_next = true;
    host_.take_repaint_request();
    const bool shown = test::shown_without_input(
        [&] {
            whole_frame();
            host_.close_next = false;
            return host_.take_repaint_request();
        },
        [] { return !test::drawn_rows("Bildirim").empty(); });
    EXPECT_FALSE(app_.persisted.widget.aktif);
    ASSERT_TRUE(app_.notice.text && app_.notice.text->starts_with("Kaydedilemedi: "));
    EXPECT_TRUE(shown) << "the notice waits for input";
}

TEST_F(WidgetWindow, KonumuSifirlaWhileOpenPutsTheWindowWhereAFirstOpeningDoes) {
    app_.persisted.widget.konum = std::pair{300.0f, 200.0f};
    frame();
    host_.second_frame.position = std::array{500.0f, 250.0f};  // the user moved it
    frame();
    ASSERT_EQ(stored_position(), (std::pair{500.0f, 250.0f}));

    settings::reset_widget_position(app_);
    frame();
    frame();
    // Opened anew without a position: the system placed it, and the data file says so.
    EXPECT_EQ(host_.created, 2);
    EXPECT_FALSE(host_.last_options->outer_position);
    const auto placed =
        std::pair{test::WidgetHostFrame::SYSTEM_PLACE[0], test::WidgetHostFrame::SYSTEM_PLACE[1]};
    EXPECT_EQ(app_.persisted.widget.konum, placed);
    EXPECT_EQ(stored_position(), placed);
    frame();
    EXPECT_EQ(host_.created, 2);
    EXPECT_EQ(app_.notice.text, "Widget konumu sıfırlandı");
}

const ImGuiWindow* widget_in_main_window() {
    const ImGuiWindow* window = ImGui::FindWindowByName("Kestrane \u00B7 Widget");
    return window != nullptr && window->Active ? window : nullptr;
}

TEST_F(WidgetWindow, WithoutItsOwnWindowTheWidgetShowsInsideTheMainWindowUntilItCloses) {
    struct Case {
        bool fails_once_drawn;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.fails_once_drawn ? "fails once drawn" : "cannot be created");
        app_ = AppState{};
        app_.data_path = dir_ / "veri.json";
        app_.persisted.widget.aktif = true;
        app_.persisted.widget.konum = std::pair{300.0f, 200.0f};
        host_.failure = "forced";
        host_.draw_before_failing = c.fails_once_drawn;
        host_.shown = 0;
        frame();
        EXPECT_TRUE(app_.widget_in_main_window);
        // Drawn in its own window in this frame already, it moves in from the next one.
        EXPECT_EQ(widget_in_main_window() != nullptr, !c.fails_once_drawn);
        frame();
        frame();
        EXPECT_EQ(host_.shown, 1) << "tried again";
        const ImGuiWindow* window = widget_in_main_window();
        ASSERT_NE(window, nullptr);
        const float title_bar = ImGui::GetFrameHeight();
        EXPECT_EQ(window->Size.x, 340.0f);
        EXPECT_EQ(window->Size.y, 300.0f + title_bar);
        EXPECT_EQ(window->Pos.x, 300.0f);
        EXPECT_EQ(window->Pos.y, 200.0f);
        EXPECT_EQ(app_.persisted.widget.konum, (std::pair{300.0f, 200.0f}));

        // Reset: back in the middle of the main window, and stored there.
        settings::reset_widget_position(app_);
        frame();
        frame();
        const ImVec2 middle((1280.0f - 340.0f) / 2, (800.0f - 300.0f - title_bar) / 2);
        EXPECT_EQ(widget_in_main_window()->Pos.x, middle.x);
        EXPECT_EQ(widget_in_main_window()->Pos.y, middle.y);
        EXPECT_EQ(stored_position(), (std::pair{middle.x, middle.y}));

        // Closed, then opened again: its own window is tried once more.
        app_.persisted.widget.aktif = false;
        frame();
        EXPECT_EQ(widget_in_main_window(), nullptr);
        EXPECT_FALSE(app_.widget_in_main_window);
        host_.failure.clear();
        app_.persisted.widget.aktif = true;
        frame();
        EXPECT_EQ(host_.shown, 2);
        EXPECT_EQ(widget_in_main_window(), nullptr);
        app_.persisted.widget.aktif = false;
        frame();
    }
}

// What of the widget's window inside the main window lies off the main window.
std::string off_the_main_window(ImVec2 display) {
    const ImGuiWindow* window = widget_in_main_window();
    if (window == nullptr) return "not shown";
    const ImVec2 end(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y);
    if (window->Pos.x >= 0 && window->Pos.y >= 0 && end.x <= display.x && end.y <= display.y) {
        return "";
    }
    return "from (" + std::to_string(window->Pos.x) + ", " + std::to_string(window->Pos.y) +
           ") to (" + std::to_string(end.x) + ", " + std::to_string(end.y) + ")";
}

// Inside the main window the widget is a floating window like the others: wholly on it however
// large its stored size, after the main window shrinks and when dragged past its edge; the size
// it is shrunk to is not stored over the user's.
TEST_F(WidgetWindow, InsideTheMainWindowTheWidgetStaysWhollyOnIt) {
    host_.failure = "forced";
    app_.persisted.widget.genislik = 1200;
    app_.persisted.widget.yukseklik = 900;
    display_ = ImVec2(760, 480);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(off_the_main_window(display_), "");
    EXPECT_EQ(app_.persisted.widget.genislik, 1200.0f);
    EXPECT_EQ(app_.persisted.widget.yukseklik, 900.0f);

    app_.persisted.widget.genislik = 340;
    app_.persisted.widget.yukseklik = 300;
    app_.persisted.widget.konum = std::pair{900.0f, 450.0f};
    app_.widget_position_restored = false;  // opened anew at the stored place
    display_ = ImVec2(1280, 800);
    frame();
    frame();
    ASSERT_EQ(widget_in_main_window()->Pos.x, 900.0f);
    display_ = ImVec2(760, 480);
    frame();
    EXPECT_EQ(off_the_main_window(display_), "");

    // Dragged by the header strip beside the badge, far past the bottom-right corner.
    const ImGuiWindow* window = widget_in_main_window();
    const ImVec2 badge(window->Pos.x + 6 + 11, window->Pos.y + ImGui::GetFrameHeight() + 6 + 22);
    ImGuiIO& io = ImGui::GetIO();
    // The left button pressed at one point and held while the pointer moves to another.
    const auto press_and_pull = [&](ImVec2 from, ImVec2 to) {
        io.MousePos = from;
        frame();
        io.MouseDown[0] = true;
        frame();
        io.MousePos = to;
        frame();
        frame();
    };
    press_and_pull(badge, ImVec2(badge.x + 2000, badge.y + 2000));
    EXPECT_EQ(off_the_main_window(display_), "");
    // It went as far as the main window lets it.
    EXPECT_EQ(window->Pos.x + window->Size.x, display_.x);
    EXPECT_EQ(window->Pos.y + window->Size.y, display_.y);
    io.MouseDown[0] = false;
    frame();
    EXPECT_EQ(off_the_main_window(display_), "");

    // Its resize grip, in the bottom-right corner, pulled on past the main window's corner: the
    // window stops there, where it already is, and keeps its place.
    const ImVec2 corner(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y);
    const ImVec2 place = window->Pos;
    press_and_pull(ImVec2(corner.x - 14, corner.y - 10), ImVec2(corner.x + 300, corner.y + 300));
    io.MouseDown[0] = false;
    frame();
    EXPECT_EQ(off_the_main_window(display_), "");
    EXPECT_EQ(window->Pos.x, place.x);
    EXPECT_EQ(window->Pos.y, place.y);
    EXPECT_EQ(app_.persisted.widget.genislik, window->Size.x);
}

// The style parts the theme sets: every colour, the corners, outlines and spacing.
void expect_same_look(const ImGuiStyle& widget, const ImGuiStyle& main) {
    for (int i = 0; i < ImGuiCol_COUNT; ++i) {
        const ImVec4 a = widget.Colors[i];
        const ImVec4 b = main.Colors[i];
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w)
            << ImGui::GetStyleColorName(i);
    }
    EXPECT_EQ(widget.FrameRounding, main.FrameRounding);
    EXPECT_EQ(widget.FrameBorderSize, main.FrameBorderSize);
    EXPECT_EQ(widget.PopupRounding, main.PopupRounding);
    EXPECT_EQ(widget.ItemSpacing.x, main.ItemSpacing.x);
    EXPECT_EQ(widget.FramePadding.y, main.FramePadding.y);
}

TEST_F(WidgetWindow, OwnWindowHasTheMainWindowsLookAndFollowsAThemeChangeInTheSameFrame) {
    for (const char* theme : {"light", "dark"}) {
        SCOPED_TRACE(theme);
        app_.persisted.theme = theme;
        whole_frame();
        const ImGuiStyle main = ImGui::GetStyle();
        host_.second_gui.make_current();
        const ImGuiStyle widget = ImGui::GetStyle();
        gui_.make_current();
        expect_same_look(widget, main);
        const ImVec4 field = to_imgui_vec4(theme_colors(theme).surface2);
        EXPECT_EQ(widget.Colors[ImGuiCol_FrameBg].x, field.x);
        EXPECT_EQ(widget.FrameRounding, 6.0f);
        EXPECT_EQ(widget.FrameBorderSize, 1.0f);
    }
}

// The part of a clip rectangle a renderer keeps at the zoom, in points: the renderers cut its
// edges to whole pixels, towards its inside, as a scissor of an offset and an extent.
ImVec4 clip_kept_by_renderers(const ImVec4& clip, float zoom) {
    const auto kept = [zoom](float from, float to) {
        const float start = std::trunc(from * zoom);
        return std::pair{start / zoom, (start + std::trunc((to - from) * zoom)) / zoom};
    };
    const auto [left, right] = kept(clip.x, clip.z);
    const auto [top, bottom] = kept(clip.y, clip.w);
    return {left, top, right, bottom};
}

// What of the second window's last frame lies outside it: a window's items outside that window,
// a window outside the display, or a shape drawn beyond the area the renderers clip it to (1.5
// points of slack for the soft edges of shapes).
std::vector<std::string> hidden_parts(const platform::GuiContext& gui) {
    gui.make_current();
    std::vector<std::string> hidden;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    for (const ImGuiWindow* window : GImGui->Windows) {
        if (!window->Active) continue;
        const ImVec2 end(window->Pos.x + window->Size.x, window->Pos.y + window->Size.y);
        const ImVec2 items = window->DC.CursorMaxPos;
        if (window->Pos.x < 0 || window->Pos.y < 0 || end.x > display.x || end.y > display.y ||
            items.x > end.x || items.y > end.y) {
            hidden.push_back(std::string(window->Name) + ": items to (" + std::to_string(items.x) +
                             ", " + std::to_string(items.y) + "), window to (" +
                             std::to_string(end.x) + ", " + std::to_string(end.y) + ")");
        }
    }
    const ImDrawData* data = ImGui::GetDrawData();
    for (int l = 0; l < data->CmdListsCount; ++l) {
        const ImDrawList& list = *data->CmdLists[l];
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            const ImVec4 clip = clip_kept_by_renderers(cmd.ClipRect, gui.drawing_zoom());
            for (unsigned e = 0; e < cmd.ElemCount; ++e) {
                const int index = list.IdxBuffer[static_cast<int>(cmd.IdxOffset + e)];
                const ImVec2 p = list.VtxBuffer[static_cast<int>(cmd.VtxOffset) + index].pos;
                if (p.x < clip.x - 1.5f || p.y < clip.y - 1.5f || p.x > clip.z + 1.5f ||
                    p.y > clip.w + 1.5f) {
                    hidden.push_back(std::string(list._OwnerName) + ": a shape reaching (" +
                                     std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
                    break;
                }
            }
        }
    }
    return hidden;
}

// The widget drawn in its own (fake) window with the program's fonts, at rest: the layout
// settles in its second frame, as scroll bars follow the previous one.
class DrawnWidget : public ::testing::Test {
protected:
    DrawnWidget() {
        app.data_path = folder.path() / "veri.json";
        app.persisted.widget.aktif = true;
        apply_theme(gui, app.persisted.theme, 1.0, true);
        // The widget's window takes the fonts registered by then.
        host.emplace(gui);
    }

    void draw_settled() {
        for (int frame = 0; frame < 3; ++frame) {
            if (gui.fonts_outdated()) gui.rebuild_fonts();
            gui.make_current();
            ImGui::GetIO().DisplaySize = ImVec2(1280, 800);
            ImGui::NewFrame();
            Ui ui{gui, *host};
            show_widget_window(app, ui);
            ImGui::Render();
        }
    }

    testing::TempFolder folder;
    platform::GuiContext gui;
    AppState app;
    std::optional<test::WidgetHostFrame> host;
};

TEST_F(DrawnWidget, CompactFormLiesInsideTheWindowAtEveryZoomTheSettingsAllow) {
    app.persisted.widget.kompakt = true;
    struct Case {
        std::string amount;
        bool copied;
    };
    // No result, an ordinary one, and one too long for the card with the copy mark below.
    const Case cases[] = {{"", false}, {"1000", false}, {"999.999.999.999", true}};
    for (int step = 0; step <= 8; ++step) {
        const double zoom = 0.85 + step * 0.05;
        gui.set_zoom(static_cast<float>(zoom));
        for (const Case& c : cases) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", amount '" + c.amount + "'");
            app.persisted.inputs["kdv"].birinci = c.amount;
            app.widget_copied_at.reset();
            if (c.copied) app.widget_copied_at = std::chrono::steady_clock::now();
            draw_settled();
            ASSERT_EQ(host->last_options->inner_size, (std::array<float, 2>{220, 160}));
            EXPECT_EQ(hidden_parts(host->second_gui), std::vector<std::string>{});
            gui.make_current();
        }
    }
}

// The card of the compact form in the widget's last frame.
const ImGuiWindow* compact_card() {
    for (const ImGuiWindow* window : GImGui->Windows) {
        if (window->Active &&
            std::string_view(window->Name).find("##widget-kart") != std::string_view::npos) {
            return window;
        }
    }
    return nullptr;
}

// The compact card's main value shrinks to fit the card rather than being cut: a seven-digit
// amount, common in an accountant's day, shows whole at every zoom, never smaller than the
// caption above it. Only one too long even then is cut, and shows whole as a tooltip.
TEST_F(DrawnWidget, CompactCardShowsItsAmountWholeAtEveryZoomTheSettingsAllow) {
    app.persisted.widget.kompakt = true;
    app.persisted.inputs["kdv"].oran = "20";
    struct Case {
        std::string tutar;
        std::string shown;  // as drawn, without blanks
    };
    const Case cases[] = {
        {"7.407.407,35", "1.481.481,47₺"},
        {"-74.074.073,50", "-14.814.814,70₺"},
        {"499.999.999.999.999.999.999,95", ""},  // cut at every zoom
    };
    for (int step = 0; step <= 8; ++step) {
        const double zoom = 0.85 + step * 0.05;
        gui.set_zoom(static_cast<float>(zoom));
        for (const Case& c : cases) {
            SCOPED_TRACE("zoom " + std::to_string(zoom) + ", Tutar " + c.tutar);
            app.persisted.inputs["kdv"].birinci = c.tutar;
            host->second_gui.make_current();
            ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
            draw_settled();
            host->second_gui.make_current();
            const ImGuiWindow* card = compact_card();
            ASSERT_NE(card, nullptr);
            const std::vector<test::DrawnRow> rows =
                test::drawn_text_rows(test::window_draw_lists("##widget"));
            const auto caption = std::ranges::find(rows, "ANTUTAR", &test::DrawnRow::text);
            ASSERT_NE(caption, rows.end());
            // The row below the caption that starts on the card.
            const auto amount = std::find_if(std::next(caption), rows.end(), [&](const auto& row) {
                return card->Rect().Contains(row.box.Min);
            });
            ASSERT_NE(amount, rows.end());
            EXPECT_TRUE(card->InnerClipRect.Contains(amount->box)) << amount->text;
            EXPECT_GE(amount->size, caption->size - 0.01f) << amount->text;
            if (!c.shown.empty()) {
                EXPECT_EQ(amount->text, c.shown);
            } else {
                EXPECT_TRUE(amount->text.ends_with("…")) << amount->text;
                ImGui::GetIO().MousePos = amount->box.GetCenter();
                draw_settled();
                host->second_gui.make_current();
                const std::vector<std::string> tip = test::drawn_tooltip_rows();
                EXPECT_EQ(std::accumulate(tip.begin(), tip.end(), std::string()),
                          "99.999.999.999.999.999.999,99₺");
            }
            gui.make_current();
        }
    }
}

// The full form made as narrow as the window goes: nothing of the header or the form lies
// outside the window, the close button closes it and the strip beside the badge drags it.
TEST_F(DrawnWidget, FullFormAtItsNarrowestKeepsItsHeaderWholeAtEveryZoomTheSettingsAllow) {
    app.persisted.widget.genislik = 200;   // the narrowest a stored width may be
    app.persisted.widget.yukseklik = 800;  // tall enough that the form needs no scrolling
    app.persisted.inputs["kdv"].birinci = "1000";
    // Pressed and let go in the widget's window, one frame at a time.
    const auto click_in_widget = [&](ImVec2 point) {
        for (const bool down : {false, true, false}) {
            host->second_gui.make_current();
            ImGui::GetIO().MousePos = point;
            ImGui::GetIO().MouseDown[0] = down;
            draw_settled();
        }
    };
    for (int step = 0; step <= 8; ++step) {
        const double zoom = 0.85 + step * 0.05;
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        gui.set_zoom(static_cast<float>(zoom));
        draw_settled();
        const float width = host->last_options->min_inner_size[0];
        // The window the full form opens with shows all of it.
        EXPECT_LE(width, widget::FALLBACK_FULL_SIZE[0]);
        EXPECT_EQ(hidden_parts(host->second_gui), std::vector<std::string>{});

        // The header row is 44 points high below the 6-point margin; the badge sits at the
        // strip's left end, the close button at the row's right end.
        const int drags = host->second_frame.drags;
        click_in_widget(ImVec2(6 + 11, 6 + 22));
        EXPECT_EQ(host->second_frame.drags, drags + 1) << "no drag strip at the badge";
        click_in_widget(ImVec2(width - 6 - 22, 6 + 22));
        EXPECT_FALSE(app.persisted.widget.aktif) << "the close button is not where it shows";
        app.persisted.widget.aktif = true;
        host->second_gui.make_current();
        ImGui::GetIO().MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
        gui.make_current();
    }
}

TEST_F(DrawnWidget, ALongRecentRowIsCutWithAnEllipsisInsideTheWindow) {
    // Tall enough that the form needs no scrolling, so its last rows are drawn.
    app.persisted.widget.genislik = 340;
    app.persisted.widget.yukseklik = 800;
    HistEntry entry;
    entry.id = "h1";
    entry.timestamp = 1773583500;
    entry.mode = "gecikme";
    entry.ana = "1234567890123456789012345.5";
    app.persisted.history = {entry};
    draw_settled();
    EXPECT_EQ(hidden_parts(host->second_gui), std::vector<std::string>{});
    const std::vector<std::string> rows = test::drawn_rows("##widget");
    EXPECT_TRUE(std::ranges::any_of(rows, [](const std::string& row) {
        return row.starts_with("15.0314:05·GecikmeFaizi·1.234.567") && row.ends_with("…");
    }));
    gui.make_current();
}

}  // namespace
}  // namespace kx
