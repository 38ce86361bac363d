// The rule for the running executable's file name before it is written into a script or a
// command: nothing that a command interpreter could read as syntax.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kx {

// True when name is 1 to 200 bytes of ASCII letters, digits, blanks, "-", "." and "_" and its
// ASCII lower-case form ends in required_suffix (which is lower case; empty accepts any end).
bool is_safe_executable_name(std::string_view name, std::string_view required_suffix);

// True when text, lower-cased in ASCII, ends in suffix (given in lower case).
bool ends_with_ascii_ci(std::string_view text, std::string_view suffix);

// True when a program named name can be updated in place: the name is safe, has this system's
// ending and is not the staged copy's own name, under which the new program would be written
// over the running one.
bool is_updatable_program_name(std::string_view name);

// The path as UTF-8 when it is text: never for bytes that are not UTF-8 (Linux) or a lone
// surrogate (Windows), which no name rule accepts and no record can hold.
std::optional<std::string> utf8_text_of(const std::filesystem::path& path);

}  // namespace kx
