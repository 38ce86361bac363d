// What a modal native dialog leaves behind in the toolkit's input.
#pragma once

namespace kx::platform {

// Lets go of every mouse button in the current toolkit context (if any): the release of a press
// that ended inside a modal dialog never reaches the window that opened it.
void release_toolkit_mouse_buttons();

}  // namespace kx::platform
