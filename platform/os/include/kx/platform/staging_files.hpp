// Where a downloaded program waits before it replaces the running one: the temporary folder,
// private folders inside it, and program files created fresh.
#pragma once

#include <expected>
#include <filesystem>
#include <string_view>
#include <vector>

#include "kx/platform/os_error.hpp"

namespace kx::platform {

// The temporary folder the system gives the process: GetTempPathW on Windows; on Linux
// $TMPDIR when it is an absolute path, else /tmp.
std::expected<std::filesystem::path, OsError> temporary_folder();

// Creates a new folder in parent named prefix followed by random characters, readable and
// writable by the user alone (mode 0700 on Linux; on Windows the user's own temporary folder
// already keeps other users out). Never opens an existing folder, so no other process can have
// prepared it.
std::expected<std::filesystem::path, OsError> create_private_folder(
    const std::filesystem::path& parent, std::string_view prefix);

// The folders in parent whose names begin with prefix and that this user owns: real folders,
// never links or junctions, whose owner is this user (on Windows also the owner the system
// gives what this process creates). Nothing when parent cannot be read.
std::vector<std::filesystem::path> own_private_folders(const std::filesystem::path& parent,
                                                       std::string_view prefix);

// Removes the files directly in folder (a link itself, never what it points to) and then the
// folder, which is opened itself (never through a link or junction) and whose files are removed
// by their names within it. Fails, leaving what it could not remove, when a file is in use (a
// program running from the folder on Windows) or the folder holds a folder; on Windows also
// when this user does not own the folder.
std::expected<void, OsError> remove_private_folder(const std::filesystem::path& folder);

// Creates a new file with exactly these bytes, runnable as a program (mode 0755 on Linux), and
// flushes it to stable storage. Fails when anything already stands at path, a link included,
// so the bytes never go through a file another process prepared. On failure a partial file may
// remain.
std::expected<void, OsError> write_new_program_file(const std::filesystem::path& path,
                                                    std::string_view bytes);

}  // namespace kx::platform
