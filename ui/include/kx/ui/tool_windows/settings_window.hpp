// The settings window's body: four tabs for the display, the widget, the data and updates, and
// the program itself. Every change takes effect at once; which of them save is decided per
// control (display choices and the widget at once, the currency symbol with the next save).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "kx/ui/toolkit/ui.hpp"

namespace kx {

struct AppState;

// "0.85×", "1.00×", "1.25×": the zoom with two decimals and a point.
std::string zoom_label(double font_scale);

// "Geçerli boyut: 340 × 300 px": each side rounded half away from zero.
std::string widget_size_label(float width, float height);

// "Veri klasörü: " and the folder that holds the data file, as the program really uses it
// (characters that are not valid Unicode replaced).
std::string data_folder_label(const std::filesystem::path& data_path);

// The currency symbol field accepts an edit only when the data file's reader keeps the result:
// a symbol of more characters than it allows is refused whole, with a notice.
bool currency_symbol_acceptable(std::string_view symbol);

// Draws the tab strip and the tab of app.settings_tab inside the window's frame.
void show_settings_window_body(AppState& app, Ui& ui);

// The window "Ayarlar" with its body while settings_open is set; its close button clears the
// flag.
void show_settings_window(AppState& app, Ui& ui);

}  // namespace kx
