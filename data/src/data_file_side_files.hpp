// The files the save keeps beside the data file, which start-up reads back after a save was
// killed halfway.
#pragma once

#include <filesystem>

namespace kx {

// The data file with its extension replaced: ".json.tmp" gives veri.json.tmp beside veri.json.
// path is the data file's final target when the data file is a link: the side files must lie
// in the target's folder for the rename onto it to be one step.
inline std::filesystem::path side_file(const std::filesystem::path& path, const char* extension) {
    auto side = path;
    side.replace_extension(extension);
    return side;
}

inline constexpr const char* TEMPORARY_EXTENSION = ".json.tmp";
inline constexpr const char* SWAP_EXTENSION = ".json.swap";
inline constexpr const char* RECOVERY_EXTENSION = ".json.bak";

}  // namespace kx
