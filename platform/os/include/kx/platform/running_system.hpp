// The operating system the program runs on, for what it tells the user about that system.
#pragma once

#include <cstdint>

namespace kx::platform {

enum class OperatingSystem : std::uint8_t { Linux, Windows };

// Never fails: the system the program was built for.
OperatingSystem running_system();

}  // namespace kx::platform
