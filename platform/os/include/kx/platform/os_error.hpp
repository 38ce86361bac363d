// Errors reported by the operating system, in the one form every user-facing message quotes.
#pragma once

#include <cstdint>
#include <string>

namespace kx::platform {

struct OsError {
    std::string message;          // the system's own message, UTF-8, without a trailing line break
    std::int64_t code = 0;        // errno on Linux, GetLastError() on Windows
    bool not_found = false;       // the path does not exist (a missing file or folder on the way)
    bool already_exists = false;  // something stands at a name that was to be made anew
    // The system refused this process the access it asked for: the file's permissions, or on
    // Windows also another program that holds the file open without sharing it. A folder opened
    // as a file is refused so on Windows too.
    bool access_denied = false;

    // "{message} (os error {code})", e.g. "Is a directory (os error 21)".
    std::string text() const;
};

}  // namespace kx::platform
