// Which SDL video drivers are asked for the display the environment names: the display's own,
// never the ones that show nothing, and the names a failure message gives.
#include "sdl/named_display.hpp"

#include <gtest/gtest.h>

namespace kx::platform {
namespace {

TEST(DisplayNamedBy, AsksForTheNamedDisplaysDriversOnly) {
    using Value = std::optional<std::string>;
    const struct {
        Value wayland, x11;
        const char* drivers;  // nullptr: no display named
        const char* names;
    } cases[] = {
        {std::nullopt, ":99", "x11", "DISPLAY=:99"},
        {"wayland-0", std::nullopt, "wayland", "WAYLAND_DISPLAY=wayland-0"},
        {"wayland-0", ":0", "wayland,x11", "WAYLAND_DISPLAY=wayland-0 ve DISPLAY=:0"},
        {"", "localhost:10.0", "x11", "DISPLAY=localhost:10.0"},
        {"wayland-1", "", "wayland", "WAYLAND_DISPLAY=wayland-1"},
        {std::nullopt, std::nullopt, nullptr, ""},
        {"", "", nullptr, ""},
    };
    for (const auto& c : cases) {
        const std::optional<NamedDisplay> display = display_named_by(c.wayland, c.x11);
        SCOPED_TRACE(c.names);
        ASSERT_EQ(display.has_value(), c.drivers != nullptr);
        if (!display) continue;
        EXPECT_EQ(display->drivers, c.drivers);
        EXPECT_EQ(display->names, c.names);
    }
}

}  // namespace
}  // namespace kx::platform
