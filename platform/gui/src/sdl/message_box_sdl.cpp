#include <SDL.h>

#include "kx/platform/message_box.hpp"
#include "sdl/session_end.hpp"

namespace kx::platform {

void show_message_box(MessageLevel level, const std::string& title, const std::string& message) {
    const Uint32 flags =
        level == MessageLevel::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    // Nothing waits to be kept: a box that held the process at the session's end would only
    // make the system wait for its last resort.
    const ProcessEndsWithSession ends_with_session;
    SDL_ShowSimpleMessageBox(flags, title.c_str(), message.c_str(), nullptr);
}

}  // namespace kx::platform
