// Building an OsError from the system's error state; one implementation per OS.
#pragma once

#include <cstdint>

#include "kx/platform/os_error.hpp"

namespace kx::platform {

// The error with this code (errno on Linux, a Win32 error code on Windows) and the system's
// message for it.
OsError os_error_from_code(std::int64_t code);

// The calling thread's last error: errno on Linux, GetLastError() on Windows.
OsError last_os_error();

}  // namespace kx::platform
