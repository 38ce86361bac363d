#include "sdl/display_events.hpp"

namespace kx::platform {

// Windows gives every key's release to the window as a message of its own, which SDL passes on
// as it comes: there is nothing to hold SDL's key events against.
DisplayWatch watch_display_events(SDL_Window*) {
    return {};
}

std::optional<DisplayEvent> display_event(const SDL_Event&) {
    return std::nullopt;
}

}  // namespace kx::platform
