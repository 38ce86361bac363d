// The files the save keeps beside the data file, which start-up reads back after a save was
// killed halfway.
#pragma once

#include <filesystem>
#include <optional>

#include "kx/data/persisted_state.hpp"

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

struct LoadedSideFile {
    std::filesystem::path path;
    StateFileContents contents;
};

// The side file that stands in for a data file that is missing or does not load: the swap file,
// or else the temporary file, whichever loads first, beside the final target of the data file
// at data_path. Nothing when neither loads or the link cannot be followed.
std::optional<LoadedSideFile> loadable_side_file(const std::filesystem::path& data_path);

}  // namespace kx
