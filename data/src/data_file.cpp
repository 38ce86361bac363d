#include "kx/data/data_file.hpp"

#include "data_file_side_files.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/known_folders.hpp"

namespace kx {

std::filesystem::path data_file_path() {
    const auto base = platform::roaming_app_data_folder().value_or(std::filesystem::path("."));
    return base / "Kestrane" / "veri.json";
}

namespace {

std::optional<StateFileContents> read_whole_state_file(const std::filesystem::path& path) {
    auto bytes = platform::read_file_capped(path, DATA_FILE_MAX_BYTES);
    if (!bytes) return std::nullopt;
    return read_state_file(*bytes);
}

// A save killed inside its fall-back, between deleting the data file and renaming the new file
// onto it, leaves the data only beside it: the previous file in the swap file, the complete new
// one in the temporary file (which alone is there after a first save killed before its rename).
// The swap file comes first: it holds the file that was in place, which is what a save that
// failed there says it kept. The next save writes the data file again and removes the swap.
DataFileLoad load_side_file_of_missing(const std::filesystem::path& path) {
    const auto target = platform::final_link_target(path);
    if (!target) return DataFileLoad{};
    for (const char* extension : {SWAP_EXTENSION, TEMPORARY_EXTENSION}) {
        if (auto contents = read_whole_state_file(side_file(*target, extension))) {
            return DataFileLoad{std::move(contents->state), false};
        }
    }
    return DataFileLoad{};
}

}  // namespace

DataFileLoad load_data_file(const std::filesystem::path& path) {
    auto bytes = platform::read_file_capped(path, DATA_FILE_MAX_BYTES);
    if (!bytes) {
        if (bytes.error().not_found) return load_side_file_of_missing(path);
        return DataFileLoad{std::nullopt, true};
    }
    auto contents = read_state_file(*bytes);
    if (!contents) return DataFileLoad{std::nullopt, true};
    return DataFileLoad{std::move(contents->state), contents->lost_something};
}

std::expected<void, std::string> replace_file(const std::filesystem::path& source,
                                              const std::filesystem::path& target) {
    if (auto renamed = platform::rename_file(source, target); !renamed) {
        return std::unexpected(renamed.error().text());
    }
    return {};
}

std::expected<std::optional<std::filesystem::path>, std::string> copy_data_file_aside(
    const std::filesystem::path& data_path, std::string_view name) {
    const auto kind = platform::file_kind(data_path);
    if (!kind || *kind != platform::FileKind::File) return std::nullopt;
    // The name is UTF-8; a plain char conversion would use the ANSI code page on Windows.
    auto copy_path = data_path.parent_path() / std::u8string(name.begin(), name.end());
    if (auto copied = platform::copy_to_new_file(data_path, copy_path); !copied) {
        return std::unexpected(copied.error().text());
    }
    return copy_path;
}

}  // namespace kx
