// Writing a whole file durably, under write_file, write_new_file, copy_file and
// copy_to_new_file; one implementation per OS.
#pragma once

#include <expected>
#include <filesystem>
#include <string_view>

#include "kx/platform/os_error.hpp"

namespace kx::platform {

enum class Creation {
    CreateOrTruncate,  // an existing file, or the file a link at path points to, is truncated
    Exclusive,         // a new file at a name nothing uses (links are not followed): fails when
                       // anything stands there, and is removed again when the write fails
};

// Writes bytes as the file at path and flushes them to stable storage. A file made exclusively
// takes the permissions of the regular file at permissions_of (links followed) when one is there,
// as write_new_file says.
std::expected<void, OsError> write_durably(const std::filesystem::path& path, Creation creation,
                                           std::string_view bytes,
                                           const std::filesystem::path& permissions_of);

// Copies the file from (links followed; anything but a regular file fails before to is touched)
// as the file at to and flushes the copy to stable storage. A file made exclusively takes the
// permissions of from.
std::expected<void, OsError> copy_durably(const std::filesystem::path& from,
                                          const std::filesystem::path& to, Creation creation);

}  // namespace kx::platform
