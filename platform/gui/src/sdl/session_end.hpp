// The end of the user's session (log-off, shut-down, restart, a service stopped) as the system
// announces it. On Windows it comes to a window as a message, and the system may end the process
// as soon as the window has answered, so whatever must be kept is done during the call. On Linux
// it comes as SIGTERM or SIGHUP, and whoever sent it waits only so long before SIGKILL; SDL
// would take SIGTERM for an ordinary close, which the application may refuse.
#pragma once

#include <SDL.h>

#include <functional>

namespace kx::platform {

class SessionEndWatch {
public:
    // Calls on_end on the UI thread when the session ends: on Windows from inside whichever call
    // hands the system's messages to the window (an event poll, a modal dialog's own loop); on
    // Linux from take_event. on_end must not throw. The window must outlive the watch. One watch
    // at a time; a second one watches nothing. Inside a SessionEndRecord, an end that came before
    // the watch is announced at once.
    SessionEndWatch(SDL_Window* window, std::function<void()> on_end);
    ~SessionEndWatch();
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

    // To be given every event the runner takes from SDL. True for the event by which the watch
    // announces the session's end (Linux), after on_end has run; that event is no window's.
    bool take_event(const SDL_Event& event);

private:
    SDL_Window* window_;
    std::function<void()> on_end_;
};

// While it lives, the end of the session is noted whenever it comes, also while no main window
// is open to be told: session_has_ended() says so. On Linux its handlers are set before SDL
// starts, since SDL sets its own, which would take SIGTERM for an ordinary close, only where none
// is set. Main thread only; one at a time, a second one notes nothing.
class SessionEndRecord {
public:
    SessionEndRecord();
    ~SessionEndRecord();
    SessionEndRecord(const SessionEndRecord&) = delete;
    SessionEndRecord& operator=(const SessionEndRecord&) = delete;

private:
    bool recording_ = false;
};

// While it lives, the end of the session ends the process at once, and with it a box the
// toolkit shows from a process of its own (SDL's message box on Linux): for the waits without a
// window, which hold nothing to keep. On Windows the system ends such a process by itself.
class ProcessEndsWithSession {
public:
    ProcessEndsWithSession();
    ~ProcessEndsWithSession();
    ProcessEndsWithSession(const ProcessEndsWithSession&) = delete;
    ProcessEndsWithSession& operator=(const ProcessEndsWithSession&) = delete;
};

}  // namespace kx::platform
