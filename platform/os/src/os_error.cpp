/*
 * Formats an OsError as its message followed by "(os error N)".
 */
#include "kx/platform/os_error.hpp"

namespace kx::platform {

std::string OsError::text() const {
    return message + " (os error " + std::to_string(code) + ")";
}

}  // namespace kx::platform
