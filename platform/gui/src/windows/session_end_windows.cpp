#include <SDL_syswm.h>
#include <windows.h>

#include <utility>

#include "kx/platform/main_window.hpp"
#include "sdl/session_end.hpp"

namespace kx::platform {
namespace {

// The window's own procedure is SDL's; the watch stands in front of it. One main window at a
// time has a watch.
WNDPROC sdl_procedure = nullptr;
const std::function<void()>* session_end = nullptr;
// The system tells only a window; between windows the start cannot hear of the end.
bool recording = false;
bool session_ended = false;

LRESULT CALLBACK watching_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    // After this message returns the system may end the process at any moment; a session end
    // that was asked about and then cancelled (w false) changes nothing.
    if (message == WM_ENDSESSION && w != FALSE && session_end != nullptr) {
        session_ended = true;
        (*session_end)();
    }
    return CallWindowProcW(sdl_procedure, window, message, w, l);
}

HWND window_handle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) {
        return nullptr;
    }
    return info.info.win.window;
}

}  // namespace

SessionEndWatch::SessionEndWatch(SDL_Window* window, std::function<void()> on_end)
    : window_(window), on_end_(std::move(on_end)) {
    const HWND handle = window_handle(window_);
    if (handle == nullptr || sdl_procedure != nullptr) return;
    session_end = &on_end_;
    sdl_procedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watching_procedure)));
    if (sdl_procedure == nullptr) session_end = nullptr;
}

SessionEndWatch::~SessionEndWatch() {
    if (session_end != &on_end_) return;
    SetWindowLongPtrW(window_handle(window_), GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(sdl_procedure));
    sdl_procedure = nullptr;
    session_end = nullptr;
}

// The session's end comes as a window message, never as an event of its own.
bool SessionEndWatch::take_event(const SDL_Event&) {
    return false;
}

SessionEndRecord::SessionEndRecord() {
    if (recording) return;
    recording = recording_ = true;
    session_ended = false;
}

SessionEndRecord::~SessionEndRecord() {
    if (recording_) recording = false;
}

bool session_has_ended() {
    return recording && session_ended;
}

ProcessEndsWithSession::ProcessEndsWithSession() = default;

ProcessEndsWithSession::~ProcessEndsWithSession() = default;

}  // namespace kx::platform
