// The display the environment names for the program's windows, and the SDL video drivers that
// reach it.
#pragma once

#include <optional>
#include <string>

namespace kx::platform {

struct NamedDisplay {
    std::string drivers;  // for SDL's video driver hint, tried in order: "wayland,x11"
    std::string names;    // the variables that name it, for messages: "DISPLAY=:0"
};

// From the values of WAYLAND_DISPLAY and DISPLAY, an empty one counting as unset: Wayland first,
// then X11 when both are named; none when neither is.
std::optional<NamedDisplay> display_named_by(const std::optional<std::string>& wayland_display,
                                             const std::optional<std::string>& x11_display);

// The display this process's environment names, as display_named_by; none when SDL_VIDEODRIVER
// chooses the driver itself, and on Windows, whose one driver needs no name.
std::optional<NamedDisplay> named_display();

}  // namespace kx::platform
