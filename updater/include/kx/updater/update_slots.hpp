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

// The outcome of the last install and whether an install is running, shared by the AppState
// and the install thread. Only an InstallClaim changes it, so that one install runs at a time
// whatever the interface's own flags say.
class InstallSlot {
public:
    // A copy of the outcome, or nothing while none is waiting.
    std::optional<InstallOutcome> read() const {
        std::lock_guard lock(mutex_);
        return outcome_;
    }

private:
    friend class InstallClaim;
    mutable std::mutex mutex_;
    std::optional<InstallOutcome> outcome_;
    bool running_ = false;
};

using DownloadSlot = std::shared_ptr<InstallSlot>;

// The right to run the one install: taken on the UI thread before the install thread starts and
// handed to that thread, which ends it with the outcome. A claim dropped without an outcome (the
// thread could not start) frees the slot for the next attempt.
class InstallClaim {
public:
    // Empties the slot's outcome and marks an install as running; nothing, and no change, while
    // another claim holds the slot.
    static std::optional<InstallClaim> take(const DownloadSlot& slot) {
        std::lock_guard lock(slot->mutex_);
        if (slot->running_) return std::nullopt;
        slot->running_ = true;
        slot->outcome_.reset();
        return InstallClaim(slot);
    }

    InstallClaim(InstallClaim&& other) noexcept : slot_(std::move(other.slot_)) {}
    InstallClaim& operator=(InstallClaim&&) = delete;
    ~InstallClaim() {
        if (!slot_) return;
        std::lock_guard lock(slot_->mutex_);
        slot_->running_ = false;
    }

    // Stores the outcome for the UI thread and frees the slot, in one step.
    void finish(InstallOutcome outcome) {
        {
            std::lock_guard lock(slot_->mutex_);
            slot_->outcome_ = std::move(outcome);
            slot_->running_ = false;
        }
        slot_.reset();
    }

private:
    explicit InstallClaim(DownloadSlot slot) : slot_(std::move(slot)) {}
    DownloadSlot slot_;
};

inline UpdateSlot make_update_slot() {
    return std::make_shared<UpdateCheckSlot>();
}

inline DownloadSlot make_download_slot() {
    return std::make_shared<InstallSlot>();
}

}  // namespace kx
