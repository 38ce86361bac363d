// Where the data file lives, how start-up reads it, and the copies made of it beside itself.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kx/data/records.hpp"

namespace kx {

// <roaming application-data folder>/Kestrane/veri.json; "." stands in for the roaming folder
// when the system gives none, so the file is then ./Kestrane/veri.json. Computed afresh at
// every call; never fails.
std::filesystem::path data_file_path();

// Far more than the largest document the program writes (its lists are capped); a larger file
// is not read at all.
inline constexpr std::size_t DATA_FILE_MAX_BYTES = 64 * 1024 * 1024;

// What start-up found at the data file's path.
struct DataFileLoad {
    std::optional<PersistedState> state;  // the loaded state; nothing when the file is missing,
                                          // cannot be read or does not load
    bool recovery_copy_due = false;       // a file was there but could not be read or loaded,
                                          // or loading left out something it held: the first
                                          // save must keep it as veri.json.bak
};

// Reads the data file and loads it with read_state_file. A missing file gives the state of its
// swap file, or else of its temporary file, when one of them loads (a save was killed between
// deleting the data file and renaming the new one onto it), and otherwise no state; never a
// recovery copy. Any other read failure (anything but a regular file at path included, refused
// at once), a file over DATA_FILE_MAX_BYTES (refused unread), and bytes that do not load give
// no state and recovery_copy_due; a state that left out something the file held comes with
// recovery_copy_due. Never fails otherwise; touches nothing on disk.
DataFileLoad load_data_file(const std::filesystem::path& path);

// Renames source onto target, replacing a file at target in one step. Nothing on success, else
// the error's text "{} (os error {})".
std::expected<void, std::string> replace_file(const std::filesystem::path& source,
                                              const std::filesystem::path& target);

// Copies the data file to the file called name in its folder (made anew in place of an earlier
// copy, or of a link of that name, which is never written through), as
// the update and the restore do before they go on. Gives the copy's path; nothing when there is
// nothing to copy (no file at data_path, links followed, or a folder or other non-file there);
// the error's text when the copy fails. Never touches the data file itself.
std::expected<std::optional<std::filesystem::path>, std::string> copy_data_file_aside(
    const std::filesystem::path& data_path, std::string_view name);

}  // namespace kx
