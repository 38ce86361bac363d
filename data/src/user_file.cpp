#include "kx/data/user_file.hpp"

#include "kx/platform/files.hpp"

namespace kx {

std::expected<void, std::string> write_user_file(const std::filesystem::path& path,
                                                 std::string_view bytes) {
    auto temporary = path;
    temporary += ".kx-tmp";
    auto written = platform::write_file(temporary, bytes);
    if (written) written = platform::rename_file(temporary, path);
    if (!written) {
        (void)platform::delete_file(temporary);
        return std::unexpected(written.error().text());
    }
    const auto folder = path.parent_path();
    // The content is in place once the rename succeeded; a folder that cannot be flushed does
    // not make the export fail.
    (void)platform::sync_folder(folder.empty() ? std::filesystem::path(".") : folder);
    return {};
}

}  // namespace kx
