#include "sdl/wake_up_sdl.hpp"

#include <atomic>

#include "kx/platform/wake_up.hpp"

namespace kx::platform {
namespace {

constexpr Sint32 wake_up_code = 0x4B58;

// True while a wake-up event waits in the queue: a burst of wake-ups from a busy worker costs
// one event, and the queue never fills with them.
std::atomic<bool> wake_up_pending{false};

}  // namespace

void wake_up_main_window() noexcept {
    if (wake_up_pending.exchange(true)) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = wake_up_code;
    // No queue (no window runs) or a full one: the next call tries again.
    if (SDL_PushEvent(&event) != 1) wake_up_pending.store(false);
}

void reset_wake_up() noexcept { wake_up_pending.store(false); }

bool take_wake_up(const SDL_Event& event) noexcept {
    if (event.type != SDL_USEREVENT || event.user.code != wake_up_code) return false;
    wake_up_pending.store(false);
    return true;
}

}  // namespace kx::platform
