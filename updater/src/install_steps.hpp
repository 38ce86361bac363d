// The steps of an install that differ between the systems: which archive entry is the new
// program, which names the running executable may have, from which folder it can be replaced,
// and how the new program takes its place.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

// The ending the running executable's name must have (lower case; empty for none), and the
// name of the staged copy.
std::string_view required_executable_suffix();
std::string_view staged_copy_name();

// True when an archive entry at the top level, named entry_name, is the new program for an
// executable named running_name.
bool is_update_candidate(std::string_view entry_name, std::string_view running_name);

// Why the executable in folder cannot be replaced from there, in Turkish; nothing when it can.
// Asked before anything is downloaded, so that what is known beforehand (the folder, and on
// Windows the system folder the update script calls its tools from) costs the user nothing.
std::optional<std::string> install_folder_problem(const std::filesystem::path& folder);

// Puts the verified program bytes in place of the executable named running_name in folder and
// arranges for the new program to start once this process has ended. On failure removes what
// it wrote beside the executable and gives the reason, in Turkish, with the system's text.
std::expected<void, std::string> put_new_executable_in_place(const std::string& program,
                                                             const std::filesystem::path& folder,
                                                             std::string_view running_name);

}  // namespace kx
