/*
 * Sends a window the close request a window manager would send, over a connection of its own to
 * the X display that the environment names.
 */
#include "close_request_x11.hpp"

#include <X11/Xlib.h>

#include <cstdlib>
#include <stdexcept>

namespace kx::platform::testing {

void send_close_request(const std::string& window_id) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) throw std::runtime_error("no X display");
    // The id is read as decimal; text that is not a number gives window 0.
    const Window window = std::strtoul(window_id.c_str(), nullptr, 10);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    // XSync returns only after the server has handled the request, so the event is queued before
    // the display is closed.
    XSync(display, False);
    XCloseDisplay(display);
}

}  // namespace kx::platform::testing
