/*
 * Gives no display name when SDL_VIDEODRIVER is set and non-empty; otherwise the name comes from
 * WAYLAND_DISPLAY and DISPLAY.
 */
#include "kx/platform/environment.hpp"
#include "sdl/named_display.hpp"

namespace kx::platform {

std::optional<NamedDisplay> named_display() {
    const std::optional<std::string> asked = env_text("SDL_VIDEODRIVER");
    if (asked && !asked->empty()) return std::nullopt;
    return display_named_by(env_text("WAYLAND_DISPLAY"), env_text("DISPLAY"));
}

}  // namespace kx::platform
