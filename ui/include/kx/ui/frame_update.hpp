// The per-frame update of the main window.
#pragma once

#include <array>

#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {

// One frame, in this order: the shortcuts and the palette's keys; theme and zoom applied again
// when the stored ones differ from those last applied; the live result of the current mode; a
// found release announced; the page, which takes the typed keys; the copy shortcut; the floating
// windows and the notice; the widget; and, while a notice waits for a frame that shows it whole,
// the request for the next frame at once.
void update_frame(AppState& app, platform::GuiContext& gui, platform::Frame& frame);

// The clear colour of the main window for the stored theme.
std::array<float, 4> pick_clear_color(const AppState& app) noexcept;

}  // namespace kx
