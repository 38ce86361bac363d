// What every drawing function of the screens is handed: the window's toolkit context, whose
// fonts the text styles draw with, and the frame, through which the window itself is moved,
// resized, maximised and closed.
#pragma once

#include "kx/platform/gui_context.hpp"
#include "kx/platform/main_window.hpp"

namespace kx {

struct Ui {
    platform::GuiContext& gui;
    platform::Frame& frame;
};

}  // namespace kx
