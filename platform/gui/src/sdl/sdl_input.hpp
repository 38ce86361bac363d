// The glue between SDL events and one toolkit context. Dear ImGui 1.86 only looks at key and
// button state once per frame, so a press and release that both arrive between two frames would
// be lost; here the release is handed to the next frame instead, and every key-down is kept as
// an event for the frame's shortcuts.
#pragma once

#include <SDL.h>

#include <array>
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

    // Starts the events of a new frame: applies the releases held back from the previous one
    // and forgets its key presses.
    void begin_batch();
    // Feeds one event of this input's window into the current toolkit context.
    void handle(const SDL_Event& event, float zoom);
    // Sets the modifier state of the frame from the held keys.
    void end_batch();
    // True when releases are waiting for the next frame, which must then come without new input.
    bool has_held_back_releases() const noexcept;

    const std::vector<KeyPress>& key_presses() const noexcept { return presses_; }
    Modifiers modifiers() const noexcept;
    // Shows the cursor shape the toolkit asks for.
    void update_cursor();

private:
    void set_key(SDL_Scancode code, bool down);
    void set_button(int button, bool down);

    std::vector<KeyPress> presses_;
    std::array<bool, SDL_NUM_SCANCODES> pressed_in_batch_{};
    std::vector<SDL_Scancode> held_back_keys_;
    std::array<bool, 5> button_pressed_in_batch_{};
    std::vector<int> held_back_buttons_;
    std::array<SDL_Cursor*, 9> cursors_{};
    int shown_cursor_ = -2;
    char* clipboard_ = nullptr;
};

}  // namespace kx::platform
