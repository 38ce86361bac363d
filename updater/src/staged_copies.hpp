// The verified program's copies in the temporary folder: each attempt stages one in a private
// folder of its own, which the UI may start when the rest of that attempt fails. Beside such a
// copy lies the record of the program it was staged for (see kx/updater/staged_copy.hpp).
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kx/updater/staged_copy.hpp"

namespace kx {

// Every attempt's folder is named this followed by random characters.
inline constexpr std::string_view STAGING_FOLDER_PREFIX = "kx-guncelle-";

// The record's file name, in the staged copy's folder.
inline constexpr std::string_view STAGED_COPY_RECORD_NAME = "kx-hedef.json";

// Removes the folders that earlier attempts of this user left in temporary (each failed attempt
// keeps its own for the fall-back), but not the folder that executable, the running program,
// lies in: a copy started after a failed install updates itself from there. Staged folders
// have random names, so the name alone tells that folder. What cannot be removed stays.
void remove_earlier_staged_copies(const std::filesystem::path& temporary,
                                  const std::filesystem::path& executable);

// Writes the program into a new private folder of temporary, as a file named file_name; its
// path, or why it could not be written.
std::expected<std::filesystem::path, std::string> stage_copy(const std::filesystem::path& temporary,
                                                             std::string_view file_name,
                                                             const std::string& program);

// Writes the record beside the staged copy at copy; why it could not be written otherwise.
std::expected<void, std::string> write_staged_copy_record(const std::filesystem::path& copy,
                                                          const StagedCopyRecord& record);

// The record beside executable when executable is a staged copy: named like one, in a folder
// that own_private_folders finds in temporary under the staging prefix, with a record whose
// target passes the name rule, is absolute and is not the copy's own folder. The record is
// only ever read from a folder of this user, but its content is checked all the same, so a
// damaged or foreign record never sends an update elsewhere.
std::optional<StagedCopyRecord> read_staged_copy_record(const std::filesystem::path& executable,
                                                        const std::filesystem::path& temporary);

}  // namespace kx
