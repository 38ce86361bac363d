#include <cstdlib>

#include "kx/platform/known_folders.hpp"

namespace kx::platform {

namespace {

// The variable's value as a path, only when it is set and absolute: a relative value would
// move the data with the current folder.
std::optional<std::filesystem::path> absolute_from_environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

}  // namespace

std::optional<std::filesystem::path> roaming_app_data_folder() {
    if (auto data_home = absolute_from_environment("XDG_DATA_HOME")) return data_home;
    if (auto home = absolute_from_environment("HOME")) return *home / ".local" / "share";
    return std::nullopt;
}

}  // namespace kx::platform
