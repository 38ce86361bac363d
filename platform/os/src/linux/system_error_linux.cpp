#include <cerrno>
#include <cstring>

#include "system_error.hpp"

namespace kx::platform {

OsError os_error_from_code(std::int64_t code) {
    char buffer[256];
    // The GNU strerror_r returns the message, which may or may not live in the buffer.
    const char* message = strerror_r(static_cast<int>(code), buffer, sizeof buffer);
    return OsError{message, code, code == ENOENT, code == EEXIST, code == EACCES || code == EPERM};
}

OsError last_os_error() {
    return os_error_from_code(errno);
}

}  // namespace kx::platform
