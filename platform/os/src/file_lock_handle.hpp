// The system's side of FileLock; one implementation per OS.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>

#include "kx/platform/file_lock.hpp"

namespace kx::platform {

// One attempt at the lock, without waiting: the open descriptor or handle that holds it.
std::expected<std::intptr_t, LockFailure> take_lock_handle(const std::filesystem::path& path);

// Lets go of the lock and closes what held it.
void release_lock_handle(std::intptr_t handle) noexcept;

}  // namespace kx::platform
