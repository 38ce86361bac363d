// The runner's side of the wake-up: one SDL user event at a time stands for every wake-up
// asked for since the last frame began.
#pragma once

#include <SDL.h>

namespace kx::platform {

// Forgets a wake-up left by an earlier run: its event went with SDL's queue, or, where a
// VideoSession kept the queue, is taken by this run as one more wake-up.
void reset_wake_up() noexcept;

// Called for every event the runner takes; true for the wake-up event, which is then consumed,
// so the next wake-up pushes a new event.
bool take_wake_up(const SDL_Event& event) noexcept;

}  // namespace kx::platform
