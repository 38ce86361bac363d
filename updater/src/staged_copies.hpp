// The verified program's copies in the temporary folder: each attempt stages one in a private
// folder of its own, which the UI may start when the rest of that attempt fails.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace kx {

// Every attempt's folder is named this followed by random characters.
inline constexpr std::string_view STAGING_FOLDER_PREFIX = "kx-guncelle-";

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

}  // namespace kx
