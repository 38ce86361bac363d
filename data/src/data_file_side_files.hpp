// The files the save keeps beside the data file, which start-up reads back after a save was
// killed halfway.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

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

// Where a side file is kept when it held something the state read from it lacks and
// veri.json.bak already keeps the damaged data file: its own name followed by ".bak"
// (veri.json.swap.bak, veri.json.tmp.bak).
inline std::filesystem::path recovery_copy_of_side_file(const std::filesystem::path& side) {
    auto copy = side;
    copy += ".bak";
    return copy;
}

struct LoadedSideFile {
    std::filesystem::path path;
    StateFileContents contents;
};

// What start-up finds at the data file's path and, when that does not load, beside it.
struct DataFileReading {
    bool there = false;                       // something stands at the path (links followed),
                                              // whether it loads or not
    std::optional<StateFileContents> loaded;  // the data file's contents, when it loads
    std::optional<LoadedSideFile> side;       // when it does not: the swap file, or else the
                                              // temporary file, whichever loads first, beside
                                              // the final target of the path
    std::optional<std::string> unreadable;    // a file stands there that this user may not
                                              // read, so that nothing could keep a copy of it:
                                              // "Veri dosyası okunamıyor: {path}: {reason}"
};

// Reads the data file at data_path as start-up does (at most DATA_FILE_MAX_BYTES), and looks
// beside it only when it does not load. Touches nothing on disk.
DataFileReading read_data_file(const std::filesystem::path& data_path);

}  // namespace kx
