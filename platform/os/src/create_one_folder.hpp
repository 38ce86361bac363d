// The one-level folder creation under create_folders; one implementation per OS.
#pragma once

#include <expected>
#include <filesystem>

#include "kx/platform/os_error.hpp"

namespace kx::platform {

// Creates the folder itself, its parent must exist (not_found set otherwise). Fails when
// anything, a folder included, is already there.
std::expected<void, OsError> create_one_folder(const std::filesystem::path& path);

}  // namespace kx::platform
