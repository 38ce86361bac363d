// The native message box for the one message that comes without a window: the start failure.
#pragma once

#include <string>

namespace kx::platform {

// Shows a modal error message box with one OK button and returns when it is closed. Without a
// display it shows nothing and returns at once.
void show_error_message_box(const std::string& title, const std::string& message);

}  // namespace kx::platform
