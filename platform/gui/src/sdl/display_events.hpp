// The display's own record of the events SDL reads from it, where SDL can hand them on (X11):
// what SDL made of a key's press or release can then be held against what the display sent.
#pragma once

#include <SDL.h>

#include <optional>

namespace kx::platform {

// One event as the display sent it, as far as keys go.
struct DisplayEvent {
    enum class Kind { Press, Release, Other };
    Kind kind = Kind::Other;
    unsigned keycode = 0;    // the display's code of the key
    unsigned long time = 0;  // the display's clock, in milliseconds
};

struct DisplayWatch {
    // The display sends a held key's repeat as a release and a press at the same moment, so such
    // a pair is no release. Where it sends a repeat as a press alone, every release is one.
    bool repeat_sent_as_release_and_press = false;
};

// Has SDL hand on the display's records of its events when the window is on a display that has
// them; elsewhere asks for nothing. Never fails.
DisplayWatch watch_display_events(SDL_Window* window);

// The display's record an event of SDL's carries, or nothing for every other event.
std::optional<DisplayEvent> display_event(const SDL_Event& event);

}  // namespace kx::platform
