#include <SDL_syswm.h>

#include "linux/x11_library.hpp"
#include "sdl/display_events.hpp"

namespace kx::platform {

DisplayWatch watch_display_events(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
        return {};
    }
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // Without the server's word that it sends a held key's repeat as presses alone, a release
    // and a press at one moment are taken for a repeat, as SDL takes them.
    const X11Functions* x11 = x11_library();
    Bool supported = False;
    const bool presses_alone = x11 != nullptr &&
                               x11->XkbGetDetectableAutoRepeat(info.info.x11.display, &supported) &&
                               supported;
    return {.repeat_sent_as_release_and_press = !presses_alone};
}

std::optional<DisplayEvent> display_event(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return std::nullopt;
    }
    const XEvent& shown = event.syswm.msg->msg.x11.event;
    if (shown.type != KeyPress && shown.type != KeyRelease) return DisplayEvent{};
    return DisplayEvent{
        shown.type == KeyPress ? DisplayEvent::Kind::Press : DisplayEvent::Kind::Release,
        shown.xkey.keycode, shown.xkey.time};
}

}  // namespace kx::platform
