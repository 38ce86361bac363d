/*
 * Holds an exclusive lock on a file while a FileLock owns its handle, -1 meaning none; lock_file
 * retries take_lock_handle until the lock comes free or the wait runs out.
 */
#include "kx/platform/file_lock.hpp"

#include <thread>
#include <utility>

#include "file_lock_handle.hpp"

namespace kx::platform {

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    // The old value moves into a local, whose destructor releases any lock this object held.
    FileLock released(std::move(*this));
    handle_ = std::exchange(other.handle_, -1);
    return *this;
}

FileLock::~FileLock() {
    if (handle_ != -1) release_lock_handle(handle_);
}

std::expected<FileLock, LockFailure> lock_file(const std::filesystem::path& path,
                                               std::chrono::milliseconds wait) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point give_up = Clock::now() + wait;
    while (true) {
        auto taken = take_lock_handle(path);
        if (taken) return FileLock(*taken);
        // Only a lock held elsewhere is retried, every 50 ms; a zero wait makes a single attempt.
        if (!taken.error().held_elsewhere || Clock::now() >= give_up) {
            return std::unexpected(std::move(taken.error()));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace kx::platform
