#include <SDL.h>

#include "kx/platform/message_box.hpp"

namespace kx::platform {

void show_message_box(MessageLevel level, const std::string& title, const std::string& message) {
    const Uint32 flags =
        level == MessageLevel::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, title.c_str(), message.c_str(), nullptr);
}

}  // namespace kx::platform
