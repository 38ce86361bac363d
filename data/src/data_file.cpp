#include "kx/data/data_file.hpp"

#include <vector>

#include "data_file_side_files.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/known_folders.hpp"
#include "kx/text.hpp"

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
std::optional<LoadedSideFile> loadable_side_file(const std::filesystem::path& data_path) {
    const auto target = platform::final_link_target(data_path);
    if (!target) return std::nullopt;
    for (const char* extension : {SWAP_EXTENSION, TEMPORARY_EXTENSION}) {
        auto path = side_file(*target, extension);
        if (auto contents = read_whole_state_file(path)) {
            return LoadedSideFile{std::move(path), std::move(*contents)};
        }
    }
    return std::nullopt;
}

}  // namespace

DataFileReading read_data_file(const std::filesystem::path& data_path) {
    auto bytes = platform::read_file_capped(data_path, DATA_FILE_MAX_BYTES);
    DataFileReading reading;
    // A file there that does not load (emptied, torn) counts as there all the same.
    reading.there = bytes || !bytes.error().not_found;
    if (bytes) {
        reading.loaded = read_state_file(*bytes);
    } else if (bytes.error().access_denied &&
               platform::file_kind(data_path).value_or(platform::FileKind::Other) ==
                   platform::FileKind::File) {
        // Not damage: the bytes may be whole, only closed to this user, and no copy of them can
        // be kept either.
        reading.unreadable =
            "Veri dosyası okunamıyor: " + path_text(data_path) + ": " + bytes.error().text();
    }
    if (!reading.loaded) reading.side = loadable_side_file(data_path);
    return reading;
}

DataFileLoad load_data_file(const std::filesystem::path& path) {
    DataFileReading reading = read_data_file(path);
    if (reading.loaded) {
        return DataFileLoad{std::move(reading.loaded->state), reading.loaded->lost_something,
                            std::nullopt};
    }
    if (!reading.side) return DataFileLoad{std::nullopt, reading.there, reading.unreadable};
    return DataFileLoad{std::move(reading.side->contents.state),
                        reading.there || reading.side->contents.lost_something, reading.unreadable};
}

void remove_save_leftovers(const std::filesystem::path& data_path) {
    const auto folder = data_path.parent_path();
    std::vector<std::filesystem::path> written = {folder / COPY_BEFORE_UPDATE,
                                                  folder / COPY_BEFORE_RESTORE};
    // The side files lie beside the final target; beside the link too, should it once have been
    // the data file itself.
    for (const auto& file :
         {data_path, platform::final_link_target(data_path).value_or(data_path)}) {
        for (const char* extension : {TEMPORARY_EXTENSION, SWAP_EXTENSION}) {
            const auto side = side_file(file, extension);
            written.push_back(side);
            written.push_back(recovery_copy_of_side_file(side));
        }
        written.push_back(side_file(file, RECOVERY_EXTENSION));
    }
    platform::remove_fresh_leftovers(written);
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
