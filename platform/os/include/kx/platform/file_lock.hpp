// An exclusive lock on a file, held by one process at a time: the way the running copies of the
// program on one data folder find each other.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>

#include "kx/platform/os_error.hpp"

namespace kx::platform {

// Why lock_file gave no lock.
struct LockFailure {
    bool held_elsewhere = false;  // another holder has it: another process, or another FileLock
                                  // of this one
    OsError error;                // the system's error when the lock could not even be asked for
};

// A lock taken by lock_file. It is released when the value goes, and by the system when the
// process ends however it ends, so a crash leaves no stale lock. Programs this process starts
// do not receive it (close-on-exec; a handle that is not inheritable).
class FileLock {
public:
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    friend std::expected<FileLock, LockFailure> lock_file(const std::filesystem::path&,
                                                          std::chrono::milliseconds);
    explicit FileLock(std::intptr_t handle) noexcept : handle_(handle) {}
    std::intptr_t handle_;  // the descriptor (Linux) or the handle (Windows); -1 when moved from
};

// Takes the exclusive lock of the regular file at path, which is created empty when missing (its
// folder must exist; the file's contents are never read or written). While another holds the
// lock, asks again until wait has passed, so a holder that is just ending lets go in time; then
// fails with held_elsewhere. Any other failure (a folder, a pipe, a device or a symbolic link at
// path, a missing folder, no permission) comes at once, with held_elsewhere false: it says
// nothing about another holder. Opening never blocks and never follows a link, whatever stands
// at path.
std::expected<FileLock, LockFailure> lock_file(const std::filesystem::path& path,
                                               std::chrono::milliseconds wait);

}  // namespace kx::platform
