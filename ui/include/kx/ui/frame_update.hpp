// The per-frame update of the main window.
#pragma once

#include <array>

#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {

// One frame: applies theme and zoom again when the stored ones differ from those last applied
// (recording them in applied_theme and applied_zoom), then draws the page.
void update_frame(AppState& app, platform::GuiContext& gui, platform::Frame& frame);

// The clear colour of the main window for the stored theme.
std::array<float, 4> pick_clear_color(const AppState& app) noexcept;

}  // namespace kx
