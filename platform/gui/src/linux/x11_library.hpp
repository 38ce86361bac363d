// The few libX11 functions the program calls on the windows SDL made on an X display. libX11 is
// already loaded by SDL's X11 driver; they are looked up rather than linked so that the program
// still starts on a system without X11 (Wayland only).
#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kx::platform {

#define KX_X11_FUNCTIONS(X)       \
    X(XQueryPointer)              \
    X(XAllocSizeHints)            \
    X(XGetWMNormalHints)          \
    X(XSetWMNormalHints)          \
    X(XGetWindowAttributes)       \
    X(XkbGetDetectableAutoRepeat) \
    X(XFree)

struct X11Functions {
#define KX_X11_FUNCTION_FIELD(function) decltype(&::function) function = nullptr;
    KX_X11_FUNCTIONS(KX_X11_FUNCTION_FIELD)
#undef KX_X11_FUNCTION_FIELD
};

// Looked up on the first call; none when libX11 or one of the functions is missing.
const X11Functions* x11_library();

}  // namespace kx::platform
