/*
 * Turns a Windows error code into an OsError: the system's message for it in UTF-8 without
 * trailing line breaks or spaces, the code, and whether it means a missing file or path;
 * last_os_error does this for GetLastError.
 */
#include <windows.h>

#include <string>

#include "system_error.hpp"

namespace kx::platform {

namespace {

// Measures with a first call and fills with a second; with an explicit length no terminating NUL
// is counted, and a failed conversion gives an empty string.
std::string utf8_from_wide(const wchar_t* text, int length) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

}  // namespace

OsError os_error_from_code(std::int64_t code) {
    wchar_t* buffer = nullptr;
    // The system allocates the buffer, freed below with LocalFree; ignoring inserts returns
    // messages with placeholders as they stand, since no arguments are passed.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::string message = length == 0 ? std::string("Unknown error")
                                      : utf8_from_wide(buffer, static_cast<int>(length));
    if (buffer != nullptr) LocalFree(buffer);
    // The system's messages end in a line break, which would split the notice.
    while (!message.empty() &&
           (message.back() == '\r' || message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    const bool not_found = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
    return OsError{std::move(message), code, not_found};
}

// Call right after the failing call, before anything else can overwrite the thread's last error.
OsError last_os_error() {
    return os_error_from_code(static_cast<std::int64_t>(GetLastError()));
}

}  // namespace kx::platform
