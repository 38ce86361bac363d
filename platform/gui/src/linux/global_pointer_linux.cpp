#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include "sdl/global_pointer.hpp"

namespace kx::platform {
namespace {

using QueryPointer = Bool (*)(Display*, Window, Window*, Window*, int*, int*, int*, int*,
                              unsigned int*);

// libX11 is already loaded by SDL's X11 driver; looked up rather than linked so that the program
// still starts on a system without X11 (Wayland only).
QueryPointer query_pointer() {
    static const QueryPointer function = [] {
        void* library = SDL_LoadObject("libX11.so.6");
        return library != nullptr
                   ? reinterpret_cast<QueryPointer>(SDL_LoadFunction(library, "XQueryPointer"))
                   : nullptr;
    }();
    return function;
}

}  // namespace

GlobalPointer read_global_pointer(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        query_pointer() != nullptr) {
        Window root = 0, child = 0;
        int root_x = 0, root_y = 0, window_x = 0, window_y = 0;
        unsigned int mask = 0;
        if (query_pointer()(info.info.x11.display, info.info.x11.window, &root, &child, &root_x,
                            &root_y, &window_x, &window_y, &mask) != 0) {
            return {root_x, root_y, (mask & Button1Mask) != 0};
        }
    }
    GlobalPointer pointer;
    pointer.left_held = (SDL_GetGlobalMouseState(&pointer.x, &pointer.y) & SDL_BUTTON_LMASK) != 0;
    return pointer;
}

}  // namespace kx::platform
