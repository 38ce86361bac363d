// What one install attempt hands back to the UI thread through the DownloadSlot.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kx {

struct InstallOutcome {
    // The replacement is under way: the program is to save and close its window, after which
    // the new executable takes its place and starts.
    bool restart_pending = false;
    // The executable this attempt wrote after its digest matched, set only when that write
    // succeeded. After a failed install the UI may start this copy, and never any other file
    // (a stale or half-written one from an earlier attempt).
    std::optional<std::filesystem::path> staged_copy;
    // Why the attempt failed, for the user: a short Turkish phrase, followed where there is one
    // by the system's or a library's own text ("geçici kopya yazılamadı: No space left on device
    // (os error 28)"). Empty when the replacement is under way.
    std::string failure;

    friend bool operator==(const InstallOutcome&, const InstallOutcome&) = default;
};

}  // namespace kx
