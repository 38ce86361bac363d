// Folders the system assigns to the user.
#pragma once

#include <filesystem>
#include <optional>

namespace kx::platform {

// The user's roaming application-data folder: the known folder RoamingAppData on Windows
// (SHGetKnownFolderPath); on Linux $XDG_DATA_HOME, else $HOME/.local/share, each only when it
// is an absolute path. Nothing when the system gives none. Read afresh at every call.
std::optional<std::filesystem::path> roaming_app_data_folder();

}  // namespace kx::platform
