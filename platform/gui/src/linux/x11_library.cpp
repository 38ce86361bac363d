/*
 * Opens libX11 through SDL and fills an X11Functions table with every listed function, returning
 * it, or null when the library or any one function is missing.
 */
#include "linux/x11_library.hpp"

#include <SDL.h>

#include <optional>

namespace kx::platform {

const X11Functions* x11_library() {
    // A function-local static runs the lambda once; later calls, even after a failure, return that
    // same result.
    static const std::optional<X11Functions> library = []() -> std::optional<X11Functions> {
        void* opened = SDL_LoadObject("libX11.so.6");
        if (opened == nullptr) return std::nullopt;
        X11Functions functions;
        bool complete = true;
#define KX_TAKE_X11_FUNCTION(function)                                                       \
    functions.function =                                                                     \
        reinterpret_cast<decltype(functions.function)>(SDL_LoadFunction(opened, #function)); \
    complete = complete && functions.function != nullptr;
        KX_X11_FUNCTIONS(KX_TAKE_X11_FUNCTION)
#undef KX_TAKE_X11_FUNCTION
        if (!complete) return std::nullopt;
        return functions;
    }();
    return library ? &*library : nullptr;
}

}  // namespace kx::platform
