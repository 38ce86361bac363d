// A close request sent to a window of this test as a window manager sends it (Alt+F4, the
// taskbar): the virtual display has no window manager to do it.
#pragma once

#include <string>

namespace kx::platform::testing {

// Sends WM_DELETE_WINDOW to the X window of that id and waits until the server has it.
void send_close_request(const std::string& window_id);

}  // namespace kx::platform::testing
