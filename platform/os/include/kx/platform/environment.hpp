// Environment variables.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace kx::platform {

// The variable's value as text, none when it is unset. On Linux the bytes are returned as they
// are (they need not be UTF-8); on Windows the UTF-16 value is converted to UTF-8 and an
// unpaired surrogate leaves bytes that are not valid UTF-8, so callers check validity themselves.
std::optional<std::string> env_text(const char* name);

// The variable's value as an operating-system path, unchanged (not trimmed); none when unset.
std::optional<std::filesystem::path> env_path(const char* name);

}  // namespace kx::platform
