/*
 * Reports the running operating system, fixed here as Windows.
 */
#include "kx/platform/running_system.hpp"

namespace kx::platform {

OperatingSystem running_system() {
    return OperatingSystem::Windows;
}

}  // namespace kx::platform
