#include "sdl/named_display.hpp"

namespace kx::platform {

// SDL's Windows driver reaches the desktop without a name; the DISPLAY that Wine passes on from
// its own environment names nothing that driver could use.
std::optional<NamedDisplay> named_display() {
    return std::nullopt;
}

}  // namespace kx::platform
