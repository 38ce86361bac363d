#include "kx/data/safe_save.hpp"

#include "data_file_side_files.hpp"
#include "kx/data/data_file.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/platform/files.hpp"
#include "kx/text.hpp"
#include "persisted_state_json.hpp"

namespace kx {

namespace {

std::unexpected<std::string> failure(std::string_view message, const std::string& error) {
    return std::unexpected(std::string(message) + error);
}

// The file the save replaces: the data file, or the final target when it is a symbolic link,
// so that the link stays and the target takes the new content. A read-only file is left as it
// is; a rename would replace it all the same (Linux) or fail halfway through the fall-back
// (Windows).
std::expected<std::filesystem::path, std::string> file_to_replace(
    const std::filesystem::path& path) {
    auto target = platform::final_link_target(path);
    if (!target) return failure("Veri dosyasının bağlantısı izlenemedi: ", target.error().text());
    if (platform::is_read_only(*target).value_or(false)) {
        return std::unexpected("Veri dosyası salt okunur: " + path_text(*target));
    }
    return std::move(*target);
}

std::expected<void, std::string> keep_copy(const std::filesystem::path& from,
                                           const std::filesystem::path& copy) {
    if (auto copied = platform::copy_to_new_file(from, copy); !copied) {
        return failure("Bozuk dosyanın kurtarma kopyası alınamadı: ", copied.error().text());
    }
    return {};
}

// Nothing a file held is lost with it. A data file that does not load (or that start-up could
// not load, or loaded only in part) is kept as veri.json.bak before it is replaced; with no data
// file there, the side file start-up read in its place takes that name. A side file that lost
// something while the data file is kept too gets a copy of its own: the save is about to
// overwrite or remove it, and no other file holds what it could not give.
std::expected<void, std::string> keep_recovery_copies(const std::filesystem::path& path,
                                                      const DataFileReading& reading,
                                                      bool recovery_copy_due) {
    const auto recovery_copy = side_file(path, RECOVERY_EXTENSION);
    if (!reading.there) {
        if (!recovery_copy_due || !reading.side) return {};
        return keep_copy(reading.side->path, recovery_copy);
    }
    if (!recovery_copy_due && reading.loaded) return {};
    if (auto kept = keep_copy(path, recovery_copy); !kept) return kept;
    if (!reading.side || !reading.side->contents.lost_something) return {};
    return keep_copy(reading.side->path, recovery_copy_of_side_file(reading.side->path));
}

// Makes the rename itself survive a power cut. The new content is in place once the rename has
// succeeded, so a file system that cannot sync folders does not fail the save.
void sync_parent_folder(const std::filesystem::path& path) {
    const auto folder = path.parent_path();
    (void)platform::sync_folder(folder.empty() ? std::filesystem::path(".") : folder);
}

// The rename onto the data file failed (the target is locked, say): move the data file aside
// as the swap file, put the new file in its place, and put the old one back if that fails.
std::expected<void, std::string> replace_through_swap(const std::filesystem::path& path,
                                                      const std::filesystem::path& temporary,
                                                      const std::string& rename_error) {
    const auto swap = side_file(path, SWAP_EXTENSION);
    if (auto copied = platform::copy_to_new_file(path, swap); !copied) {
        (void)platform::delete_file(temporary);
        return std::unexpected("Kayıt tamamlanamadı: takas kopyası alınamadı: " +
                               copied.error().text() + " (" + rename_error + ")");
    }
    std::string step_error;
    if (auto deleted = platform::delete_file(path); !deleted) {
        step_error = deleted.error().text();
    } else if (auto replaced = replace_file(temporary, path); !replaced) {
        step_error = replaced.error();
    } else {
        sync_parent_folder(path);
        (void)platform::delete_file(swap);
        return {};
    }
    (void)platform::rename_file(swap, path);
    (void)platform::delete_file(temporary);
    return std::unexpected("Kayıt tamamlanamadı: " + step_error + " (" + rename_error + ")");
}

}  // namespace

std::expected<std::string, std::string> print_json_document(const nlohmann::json& document) {
    try {
        return document.dump(2);
    } catch (const nlohmann::json::exception& error) {
        return std::unexpected(std::string(error.what()));
    }
}

std::expected<std::string, std::string> print_state_document(const PersistedState& state) {
    return print_json_document(persisted_state_to_json(state));
}

std::expected<void, std::string> save_data_file(const std::filesystem::path& data_path,
                                                const PersistedState& state,
                                                bool recovery_copy_due) {
    const auto text = print_state_document(state);
    if (auto created = platform::create_folders(data_path.parent_path()); !created) {
        return failure("Kayıt klasörü oluşturulamadı: ", created.error().text());
    }
    if (!text) return failure("Yedek JSON'u üretilemedi: ", text.error());
    const auto path = file_to_replace(data_path);
    if (!path) return std::unexpected(path.error());
    const DataFileReading reading = read_data_file(*path);
    // Replaced, a file this user may not read would be lost with no copy kept of it.
    if (reading.unreadable) return std::unexpected(*reading.unreadable);
    if (auto kept = keep_recovery_copies(*path, reading, recovery_copy_due); !kept) return kept;

    const auto temporary = side_file(*path, TEMPORARY_EXTENSION);
    // The new file is as closed as the file its state was read from: the one it replaces, or
    // the side file start-up recovered the state from. A file the user closed to others stays
    // closed.
    const auto& read_from = reading.side ? reading.side->path : *path;
    if (auto written = platform::write_new_file(temporary, *text, read_from); !written) {
        return failure("Geçici dosya yazılamadı: ", written.error().text());
    }
    auto renamed = replace_file(temporary, *path);
    if (!renamed) return replace_through_swap(*path, temporary, renamed.error());
    sync_parent_folder(*path);
    // A swap file left by a save that did not complete holds an older state than the one now in
    // place; start-up would read it should the data file ever go missing.
    (void)platform::delete_file(side_file(*path, SWAP_EXTENSION));
    return {};
}

}  // namespace kx
