// Files the user names outside the data folder (CSV exports, backups): written so that a failed
// write never destroys the file the user chose to replace.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace kx {

// Creates or replaces the file at path with exactly these bytes: they go to a file under a fresh
// name beside it, are flushed to stable storage and renamed over path in one step (a link at
// path is replaced, not written through). Nothing on success. On failure the error's text
// "{} (os error {})"; the file at path is then unchanged and the fresh file removed. A folder
// at path, a missing or unwritable folder fail.
std::expected<void, std::string> write_user_file(const std::filesystem::path& path,
                                                 std::string_view bytes);

}  // namespace kx
