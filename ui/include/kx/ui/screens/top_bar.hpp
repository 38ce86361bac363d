// The main window's title bar and navigation: the brand block, the strip the window is dragged
// by, the window buttons, the tabs of the tool windows and the zoom, and, while a newer release
// is known, the row that downloads and installs it.
#pragma once

#include <string_view>

#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// The whole bar, drawn every frame inside the top panel.
void show_top_bar(AppState& app, Ui& ui);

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
