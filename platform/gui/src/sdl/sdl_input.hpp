// The glue between SDL events and one toolkit context. Dear ImGui 1.86 only looks at key, button
// and text state once per frame, so input that arrives between two frames would be merged: a
// press and its release would cancel out, and text typed right after the key that opens a field
// would reach the frame before the field exists. Events are therefore taken in order, and a frame
// takes them only up to the first one whose meaning depends on an earlier one having been seen
// in a frame of its own; the rest waits for the next frame. Every key-down is kept as an event
// for the frame's shortcuts.
#pragma once

#include <SDL.h>

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "kx/platform/keyboard.hpp"

namespace kx::platform {

class SdlInput {
public:
    // Installs key map, clipboard and cursors into the current toolkit context.
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds the oldest of this window's events into the current toolkit context for one frame,
    // up to the first that must wait for the next frame, and gives how many it took (at least
    // one, when there are any). The frame's key presses and modifiers are those of these events.
    std::size_t take_frame_events(std::span<const SDL_Event> events, float zoom);

    const std::vector<KeyPress>& key_presses() const noexcept { return presses_; }
    Modifiers modifiers() const noexcept;
    // Shows the cursor shape the toolkit asks for.
    void update_cursor();

private:
    // What the frame's events have changed so far.
    struct FrameChanges {
        std::array<bool, SDL_NUM_SCANCODES> keys{};
        std::array<bool, 5> buttons{};
        bool any_key = false;
        bool other_key_down = false;  // a key other than Ctrl, Shift, Alt and the system key
        bool any_button = false;
        bool text = false;
        bool wheel = false;
    };

    bool waits_for_next_frame(const SDL_Event& event) const;
    void handle(const SDL_Event& event, float zoom);
    void set_key(SDL_Scancode code, bool down);
    void set_button(int button, bool down);

    std::vector<KeyPress> presses_;
    FrameChanges changes_;
    std::array<SDL_Cursor*, 9> cursors_{};
    int shown_cursor_ = -2;
    char* clipboard_ = nullptr;
};

}  // namespace kx::platform
