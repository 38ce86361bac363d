// The native message box for the messages that come without a window: the start failure, and
// the start that finds the program already open.
#pragma once

#include <cstdint>
#include <string>

namespace kx::platform {

enum class MessageLevel : std::uint8_t { Error, Information };

// Shows a modal message box of that level with one OK button and returns when it is closed.
// Without a display it shows nothing and returns at once. The end of the session (on Linux
// SIGTERM or SIGHUP) ends the process and the box with it, whatever else would catch it.
void show_message_box(MessageLevel level, const std::string& title, const std::string& message);

}  // namespace kx::platform
