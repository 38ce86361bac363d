/*
 * Follows the display's own records beside SDL's events to restore dropped key releases: a display
 * press is paired with SDL's next key-down, stored in pressed_; a display release waits for SDL's
 * key-up, and one still waiting at the next record was dropped, so a key-up is rebuilt from the
 * stored press and marked in released_here_.
 */
#include "sdl/key_release_repair.hpp"

#include <utility>

namespace kx::platform {
namespace {

// Keeps the bitset's test, set and reset, which throw std::out_of_range past its size, to codes
// inside SDL's table.
bool known_scancode(SDL_Scancode code) {
    return code >= 0 && code < SDL_NUM_SCANCODES;
}

}  // namespace

void KeyReleaseRepair::take(const SDL_Event& event, std::vector<SDL_Event>& out) {
    if (const std::optional<DisplayEvent> shown = display_event(event)) {
        take_display_event(*shown, out);
        return;
    }
    switch (event.type) {
        case SDL_KEYDOWN: {
            SDL_Event press = event;
            const SDL_Scancode code = press.key.keysym.scancode;
            if (known_scancode(code) && released_here_.test(code)) {
                released_here_.reset(code);
                press.key.repeat = 0;
            }
            // Only the SDL event right after a display press belongs to it; exchange clears the
            // wait so no later key-down is stored under that code.
            if (press_awaiting_event_) pressed_[*std::exchange(press_awaiting_event_, {})] = press;
            out.push_back(press);
            return;
        }
        case SDL_KEYUP: {
            // SDL answers a release before it reads the display's next event.
            release_awaiting_event_.reset();
            const SDL_Scancode code = event.key.keysym.scancode;
            if (known_scancode(code) && released_here_.test(code)) {
                released_here_.reset(code);
                return;
            }
            break;
        }
        default:
            break;
    }
    out.push_back(event);
}

void KeyReleaseRepair::take_display_event(const DisplayEvent& shown, std::vector<SDL_Event>& out) {
    press_awaiting_event_.reset();
    // SDL has read the release before this event without a word: it took it for a repeat.
    if (const std::optional<DisplayEvent> release = std::exchange(release_awaiting_event_, {})) {
        // Example: a release at 1000 ms and a press of the same code at 1001 give 1 < 2, a repeat,
        // so no key-up; at 1002 the gap is 2 and the key-up is rebuilt.
        const bool repeat = watch_.repeat_sent_as_release_and_press &&
                            shown.kind == DisplayEvent::Kind::Press &&
                            shown.keycode == release->keycode && shown.time - release->time < 2;
        const std::optional<SDL_Event>& press = pressed_[release->keycode];
        if (!repeat && press) {
            SDL_Event up = *press;
            up.type = SDL_KEYUP;
            up.key.state = SDL_RELEASED;
            up.key.repeat = 0;
            if (known_scancode(up.key.keysym.scancode)) released_here_.set(up.key.keysym.scancode);
            out.push_back(up);
        }
    }
    if (shown.keycode >= kKeycodes) return;
    if (shown.kind == DisplayEvent::Kind::Press) press_awaiting_event_ = shown.keycode;
    if (shown.kind == DisplayEvent::Kind::Release) release_awaiting_event_ = shown;
}

}  // namespace kx::platform
