// Font files of the running system that stand in for the program's own choice of fonts.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace kx::platform {

enum class FontStyle : std::uint8_t { Regular, SemiBold, Monospace, Symbol };

// Files to try, in order, after the program's preferred files for a style, which this system
// may lack; empty where the preferred files are the system's own.
std::vector<std::filesystem::path> system_font_stand_ins(FontStyle style);

}  // namespace kx::platform
