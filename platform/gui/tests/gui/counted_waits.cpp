#include "counted_waits.hpp"

#include <SDL.h>

namespace {

int waits = 0;  // main thread only, as the runner

}  // namespace

int kx::test::event_waits() {
    return waits;
}

extern "C" {

int __real_SDL_WaitEventTimeout(SDL_Event* event, int timeout);
int __wrap_SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    ++waits;
    return __real_SDL_WaitEventTimeout(event, timeout);
}

}  // extern "C"
