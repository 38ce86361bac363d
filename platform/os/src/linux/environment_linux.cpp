/*
 * Reads environment variables through getenv, as text or as a path; an unset variable gives
 * nothing, and a set one gives its value as it stands.
 */
#include <cstdlib>

#include "kx/platform/environment.hpp"

namespace kx::platform {

std::optional<std::string> env_text(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

std::optional<std::filesystem::path> env_path(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace kx::platform
