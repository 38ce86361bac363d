/*
 * Turns a Windows error code into an OsError that carries the system's message as UTF-8 with
 * trailing line breaks and spaces cut off, plus three flags that group the codes for not found,
 * already exists and access denied; last_os_error applies it to GetLastError.
 */
#include <windows.h>

#include <string>

#include "system_error.hpp"
#include "windows/utf16_text.hpp"

namespace kx::platform {

OsError os_error_from_code(std::int64_t code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    // When FormatMessageW has no text for the code it returns 0, and the message falls back to a
    // fixed text.
    std::string message = length == 0 ? std::string("Unknown error")
                                      : utf8_from_utf16(std::wstring_view(buffer, length));
    if (buffer != nullptr) LocalFree(buffer);
    // The system's messages end in a line break, which would split the notice.
    while (!message.empty() &&
           (message.back() == '\r' || message.back() == '\n' || message.back() == ' ')) {
        message.pop_back();
    }
    const bool not_found = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
    const bool already_exists = code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS;
    // A sharing or lock violation is reported as access denied, like a refused permission.
    const bool access_denied = code == ERROR_ACCESS_DENIED || code == ERROR_SHARING_VIOLATION ||
                               code == ERROR_LOCK_VIOLATION;
    return OsError{std::move(message), code, not_found, already_exists, access_denied};
}

OsError last_os_error() {
    return os_error_from_code(static_cast<std::int64_t>(GetLastError()));
}

}  // namespace kx::platform
