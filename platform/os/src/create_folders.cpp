#include "create_one_folder.hpp"
#include "kx/platform/files.hpp"

namespace kx::platform {

namespace {

bool is_folder(const std::filesystem::path& path) {
    const auto kind = file_kind(path);
    return kind && *kind == FileKind::Folder;
}

// Any failure is forgiven when a folder stands there afterwards: someone else may have made it
// in between, and "already exists" is success here.
std::expected<void, OsError> create_or_find_folder(const std::filesystem::path& path) {
    auto created = create_one_folder(path);
    if (!created && is_folder(path)) return {};
    return created;
}

}  // namespace

std::expected<void, OsError> create_folders(const std::filesystem::path& path) {
    if (path.empty()) return {};
    auto created = create_or_find_folder(path);
    if (created || !created.error().not_found) return created;
    const auto parent = path.parent_path();
    if (parent == path) return created;
    if (auto made = create_folders(parent); !made) return made;
    return create_or_find_folder(path);
}

}  // namespace kx::platform
