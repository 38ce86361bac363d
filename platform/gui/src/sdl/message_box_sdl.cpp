#include <SDL.h>

#include "kx/platform/message_box.hpp"

namespace kx::platform {

void show_error_message_box(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace kx::platform
