#include <windows.h>

#include <string>

#include "kx/platform/environment.hpp"
#include "windows/utf16_text.hpp"

namespace kx::platform {

namespace {

// The variable's UTF-16 value; none when it is unset. An empty value is set.
std::optional<std::wstring> wide_value(const char* name) {
    const std::wstring wide_name(name, name + std::char_traits<char>::length(name));
    SetLastError(ERROR_SUCCESS);
    DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
    if (size == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::wstring();
    }
    // The value may change between the two calls; try until it fits.
    for (;;) {
        std::wstring value(size, L'\0');
        SetLastError(ERROR_SUCCESS);
        const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
        if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        if (length < size) {
            value.resize(length);
            return value;
        }
        size = length;
    }
}

}  // namespace

// Variable names are ASCII, so they widen byte by byte.
std::optional<std::string> env_text(const char* name) {
    auto value = wide_value(name);
    if (!value) return std::nullopt;
    return utf8_from_utf16(*value);
}

std::optional<std::filesystem::path> env_path(const char* name) {
    auto value = wide_value(name);
    if (!value) return std::nullopt;
    return std::filesystem::path(std::move(*value));
}

}  // namespace kx::platform
