// The end of the user's session (log-off, shut-down, restart) as the system announces it to a
// window. On Windows the system may end the process as soon as the window has answered, so
// whatever must be kept is done during the call. On Linux the session's end comes as SIGTERM,
// which SDL turns into its quit event, so nothing is watched there.
#pragma once

#include <SDL.h>

#include <functional>

namespace kx::platform {

class SessionEndWatch {
public:
    // Calls on_end on the UI thread when the session ends, from inside whichever call hands the
    // system's messages to the window (an event poll, a modal dialog's own loop). on_end must
    // not throw. The window must outlive the watch.
    SessionEndWatch(SDL_Window* window, std::function<void()> on_end);
    ~SessionEndWatch();
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

private:
    SDL_Window* window_;
    std::function<void()> on_end_;
};

}  // namespace kx::platform
