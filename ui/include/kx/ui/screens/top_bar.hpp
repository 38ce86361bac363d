// The main window's title bar and navigation: the brand block, the strip the window is dragged
// by, the window buttons, the tabs of the tool windows and the zoom, and, while a newer release
// is known, the row that downloads and installs it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "kx/ui/screens/size_rules.hpp"
#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// The whole bar, drawn every frame inside the top panel.
void show_top_bar(AppState& app, Ui& ui);

// The bar's inner margin on the left and on the right.
inline constexpr float TOP_BAR_MARGIN_X = 18.0f;

inline constexpr std::size_t TOP_BAR_TAB_COUNT = 9;

// Where the main row puts its pieces across a row that runs from left to right (screen points)
// in a window of width w, worked out before anything is drawn so that the tabs can give way:
// first the drag strip down to its narrowest, then the tabs' gaps, then their text size.
struct TitleRowPlaces {
    float strip_left = 0, strip_right = 0;  // the drag strip
    float buttons_left = 0;                 // the window buttons, from here to the right edge
    TabFit fit;
    // Each tab's edges, in the order the tabs are placed from the right: history first, "⌘K"
    // last. Tabs that scroll stand here before they are scrolled.
    std::array<float, TOP_BAR_TAB_COUNT> tab_left{}, tab_right{};
};
TitleRowPlaces plan_title_row(Ui& ui, const ThemeColors& colors, float w, float left, float right);

// Has the brand block's fonts and characters in the next atlas, for either width.
void prepare_brand_fonts(platform::GuiContext& gui);

// A tab: its label at 13.5 points, strong, always framed, at least 48 x 32, radius 6. Active:
// white on the accent; inactive: text2 on surface2 with a border stroke. True on a click.
bool add_tab_button(Ui& ui, std::string_view label, bool active, const ThemeColors& colors);

// "İndir ve kur": with the update check switched off only a notice; otherwise, when the slot
// still holds a release, the data file is copied aside, the download slot claimed and emptied
// and the install started on a detached worker thread, with the notice "Güncelleme
// indiriliyor…". While an earlier install still runs (the switches may have cleared the flags
// meanwhile) no second one starts: the row shows the running one again.
void request_update_install(AppState& app);

}  // namespace kx
