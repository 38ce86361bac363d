/*
 * Turns a path into UTF-8 text, replacing each ill-formed byte with U+FFFD.
 */
#include "kx/text.hpp"

namespace kx {

std::string path_text(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return to_valid_utf8(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace kx
