// The drawing pieces every tab of the settings window shares.
#pragma once

#include <cstdint>
#include <string_view>

#include "kx/ui/theme.hpp"
#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

namespace settings {

void heading(Ui& ui, std::string_view text, const ThemeColors& colors);
void note(Ui& ui, std::string_view text, const ThemeColors& colors);
// Space, a line across the full width in the border colour, then space 11.
void divider(float space_before, const ThemeColors& colors);
// The toolkit's button, highlighted while selected; true on a click whether or not selected.
bool selectable_button(std::string_view label, bool selected);

// The changes the tabs' controls make, each saving at once.
void choose_theme(AppState& app, std::string_view theme);
void step_font_scale(AppState& app, int direction);
void choose_precision(AppState& app, std::uint64_t places);
void reset_widget_position(AppState& app);
void switch_update_checks(AppState& app, bool enabled);

void show_display_tab(AppState& app, Ui& ui, const ThemeColors& colors);
void show_widget_tab(AppState& app, Ui& ui, const ThemeColors& colors);
void show_data_tab(AppState& app, Ui& ui, const ThemeColors& colors);
void show_about_tab(AppState& app, Ui& ui, const ThemeColors& colors);

}  // namespace settings
}  // namespace kx
