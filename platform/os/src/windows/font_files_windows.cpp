#include "kx/platform/font_files.hpp"

namespace kx::platform {

// The preferred files are the Windows font folder's own; nothing stands in for them.
std::vector<std::filesystem::path> system_font_stand_ins(FontStyle) {
    return {};
}

}  // namespace kx::platform
