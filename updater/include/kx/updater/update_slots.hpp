// What the update threads hand to the UI thread: the release a check found and the outcome of an
// install, each in a mutex-guarded slot that the UI and the worker share.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "kx/updater/install_outcome.hpp"

namespace kx {

// The release a check found. Only the check builds one; readers copy it whole out of the slot.
struct UpdateInfo {
    std::string version;     // the tag without its leading v/V letters; never empty
    std::string zip_url;     // the single ZIP asset; passes the host allow-list
    std::string digest;      // the ZIP asset's SHA-256 in lower-case hex, or empty
    std::string sha256_url;  // the single ".sha256" asset, or empty
    std::string notes;       // the release's body text, or empty

    friend bool operator==(const UpdateInfo&, const UpdateInfo&) = default;
};

// An independent copy of the five texts, taken under the slot's lock by its readers.
inline UpdateInfo clone_update_info(const UpdateInfo& info) {
    return info;
}

// One optional value behind one mutex. Every call holds the lock only for the copy or the swap
// it makes, so a holder never keeps one slot locked while it takes another.
template <typename T>
class GuardedSlot {
public:
    // A copy of the content, or nothing when the slot is empty.
    std::optional<T> read() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    bool holds_value() const {
        std::lock_guard lock(mutex_);
        return value_.has_value();
    }
    // Puts value (or emptiness) in place of whatever the slot held.
    void store(std::optional<T> value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    void clear() { store(std::nullopt); }

private:
    mutable std::mutex mutex_;
    std::optional<T> value_;
};

// The release slot also keeps why the last manual check failed, so that the settings window can
// tell a failed check from one that found no newer release. Storing a release or emptiness (a
// completed check, or the user switching the checks off) forgets that failure.
class UpdateCheckSlot {
public:
    // A copy of the release, or nothing when the slot holds none.
    std::optional<UpdateInfo> read() const {
        std::lock_guard lock(mutex_);
        return release_;
    }
    bool holds_value() const {
        std::lock_guard lock(mutex_);
        return release_.has_value();
    }
    // Puts the release (or emptiness) in place of whatever the slot held.
    void store(std::optional<UpdateInfo> release) {
        std::lock_guard lock(mutex_);
        release_ = std::move(release);
        failure_.reset();
    }
    void clear() { store(std::nullopt); }
    // A manual check that failed: the slot is emptied and the short reason kept.
    void store_failure(std::string reason) {
        std::lock_guard lock(mutex_);
        release_.reset();
        failure_ = std::move(reason);
    }
    // The reason of the last manual check's failure, or nothing.
    std::optional<std::string> failure() const {
        std::lock_guard lock(mutex_);
        return failure_;
    }

private:
    mutable std::mutex mutex_;
    std::optional<UpdateInfo> release_;
    std::optional<std::string> failure_;
};

// Shared by the AppState and every running check thread; lives as long as its last holder.
// Written by the checks (the start-up check only with a found release) and emptied when the
// user switches the checks off; read by the frame, the top bar and the settings window.
using UpdateSlot = std::shared_ptr<UpdateCheckSlot>;

// The outcome of an install, shared by the AppState and the install thread: empty while none is
// waiting; otherwise whether the replacement is under way and which verified copy was staged.
using DownloadSlot = std::shared_ptr<GuardedSlot<InstallOutcome>>;

inline UpdateSlot make_update_slot() {
    return std::make_shared<UpdateCheckSlot>();
}

inline DownloadSlot make_download_slot() {
    return std::make_shared<GuardedSlot<InstallOutcome>>();
}

}  // namespace kx
