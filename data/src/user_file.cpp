#include "kx/data/user_file.hpp"

#include "kx/platform/files.hpp"

namespace kx {

std::expected<void, std::string> write_user_file(const std::filesystem::path& path,
                                                 std::string_view bytes) {
    if (auto written = platform::write_new_file(path, bytes); !written) {
        return std::unexpected(written.error().text());
    }
    const auto folder = path.parent_path();
    // The content is in place once the rename succeeded; a folder that cannot be flushed does
    // not make the export fail.
    (void)platform::sync_folder(folder.empty() ? std::filesystem::path(".") : folder);
    return {};
}

}  // namespace kx
