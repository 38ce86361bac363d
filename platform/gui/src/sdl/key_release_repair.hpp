// SDL on X takes a key's release for the display's repeat of a held key when a press of the same
// key, made within 2 ms, already waits anywhere in the display's queue, and leaves the release
// out. Keys sent in one burst (Ctrl+A, two digits, Ctrl+Shift+C from a macro tool or a scanner)
// then look as if Ctrl were held over the digits, which the toolkit drops as Ctrl+digit; a second
// Backspace looks like a held first one. The display's own records show every release: one that
// SDL left out is put back where it was made, and the next press of that key is a press again.
#pragma once

#include <SDL.h>

#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "sdl/display_events.hpp"

namespace kx::platform {

class KeyReleaseRepair {
public:
    explicit KeyReleaseRepair(DisplayWatch watch) : watch_(watch) {}

    // Appends to out the events that stand for this one, in order: none for a display's record
    // (the release SDL left out before it, when that record shows one), else the event itself,
    // a press that SDL took for a repeat of a key already released as a press.
    void take(const SDL_Event& event, std::vector<SDL_Event>& out);
    // The same for a display's record given apart from SDL's events.
    void take_display_event(const DisplayEvent& shown, std::vector<SDL_Event>& out);

private:
    static constexpr std::size_t kKeycodes = 256;

    DisplayWatch watch_;
    // The press SDL made of each key code the last time: the release to put back is made from it.
    std::array<std::optional<SDL_Event>, kKeycodes> pressed_{};
    // The display's press whose SDL event comes next, if SDL makes one.
    std::optional<unsigned> press_awaiting_event_;
    // The display's release whose SDL event has not come yet.
    std::optional<DisplayEvent> release_awaiting_event_;
    // Keys released here that SDL still holds down: its next press of one is a press, and the
    // release it makes of one before that (as when the window loses the keyboard) is a second.
    std::bitset<SDL_NUM_SCANCODES> released_here_;
};

}  // namespace kx::platform
