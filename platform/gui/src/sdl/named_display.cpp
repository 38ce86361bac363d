/*
 * Builds, from the Wayland and X11 display variables given, a comma-separated SDL driver list and
 * a readable list of the variables set, Wayland first; empty or absent values are skipped, and
 * none set gives nothing.
 */
#include "sdl/named_display.hpp"

namespace kx::platform {

std::optional<NamedDisplay> display_named_by(const std::optional<std::string>& wayland_display,
                                             const std::optional<std::string>& x11_display) {
    NamedDisplay display;
    const auto add = [&](const char* driver, const char* variable,
                         const std::optional<std::string>& value) {
        if (!value || value->empty()) return;
        // Separators go only between entries.
        if (!display.drivers.empty()) {
            display.drivers += ',';
            display.names += " ve ";
        }
        display.drivers += driver;
        display.names += std::string(variable) + '=' + *value;
    };
    add("wayland", "WAYLAND_DISPLAY", wayland_display);
    add("x11", "DISPLAY", x11_display);
    if (display.drivers.empty()) return std::nullopt;
    return display;
}

}  // namespace kx::platform
