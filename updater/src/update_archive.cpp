#include "update_archive.hpp"

#include <optional>

#include "kx/updater/update_install.hpp"
#include "zip/zip_archive.hpp"

namespace kx {
namespace {

// Stored names are compared as bytes: a name that is not UTF-8 is code page 437, whose bytes
// below 0x80 are ASCII as well, and every test here looks at ASCII only.
bool lies_below_top_level(std::string_view name) {
    return name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
           name.find("..") != std::string_view::npos;
}

}  // namespace

std::expected<std::string, std::string> take_update_executable(
    std::string_view archive, const std::function<bool(std::string_view name)>& is_candidate) {
    const auto zip = zip::Archive::open(archive);
    if (!zip) return std::unexpected(zip.error());
    std::optional<std::string> found;
    for (std::size_t i = 0; i < zip->entry_count(); ++i) {
        const auto entry = zip->open_entry(i);
        if (!entry) return std::unexpected(entry.error());
        const std::string_view name = zip->record(i).name;
        if (lies_below_top_level(name) || !is_candidate(name)) continue;
        if (found) return std::unexpected(std::string("arşivde birden çok program var"));
        if (!zip->record(i).is_regular_file()) {
            return std::unexpected(std::string("arşivdeki program düzenli bir dosya değil"));
        }
        auto content = zip->read(*entry, MAX_UPDATE_BYTES);
        if (!content) return std::unexpected(content.error());
        if (content->empty()) return std::unexpected(std::string("arşivdeki program boş"));
        found = std::move(*content);
    }
    if (!found) return std::unexpected(std::string("arşivde program yok"));
    return std::move(*found);
}

}  // namespace kx
