// What one install attempt hands back to the UI thread through the DownloadSlot.
#pragma once

#include <filesystem>
#include <optional>

namespace kx {

struct InstallOutcome {
    // The replacement is under way: the program is to save and close its window, after which
    // the new executable takes its place and starts.
    bool restart_pending = false;
    // The executable this attempt wrote after its digest matched, set only when that write
    // succeeded. After a failed install the UI may start this copy, and never any other file
    // (a stale or half-written one from an earlier attempt).
    std::optional<std::filesystem::path> staged_copy;

    friend bool operator==(const InstallOutcome&, const InstallOutcome&) = default;
};

}  // namespace kx
