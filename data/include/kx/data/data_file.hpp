// Where the data file lives, how start-up reads it, and the copies made of it beside itself.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "kx/data/records.hpp"

namespace kx {

// <roaming application-data folder>/Kestrane/veri.json; "." stands in for the roaming folder
// when the system gives none, so the file is then ./Kestrane/veri.json. Computed afresh at
// every call; never fails.
std::filesystem::path data_file_path();

// Far more than the largest document the program writes (its lists are capped); a larger file
// is not read at all.
inline constexpr std::size_t DATA_FILE_MAX_BYTES = 64 * 1024 * 1024;

// What start-up found at the data file's path.
struct DataFileLoad {
    std::optional<PersistedState> state;  // the loaded state; nothing when neither the file nor
                                          // a side file standing in for it loads
    bool recovery_copy_due = false;       // a file was there but could not be read or loaded,
                                          // or loading left out something the file it read
                                          // held: the first save must keep that file as
                                          // veri.json.bak
    // A file is there that this user may not read: "Veri dosyası okunamıyor: {path}: {reason}".
    std::optional<std::string> unreadable;
};

// Reads the data file and loads it with read_state_file; a state that left out something the
// file held comes with recovery_copy_due. A file that is missing, or there but cannot be read
// or does not load (anything but a regular file at path, refused at once; a file over
// DATA_FILE_MAX_BYTES, refused unread; bytes that do not load), gives way to its swap file, or
// else its temporary file, when one of them loads (a save was killed halfway): the state of
// that side file, with recovery_copy_due when it left something out. Otherwise no state. A data
// file there that did not load always comes with recovery_copy_due, and one that this user may
// not read (its permissions, or on Windows another program holding it) with unreadable too:
// such a file is not damaged, and every save leaves it as it is. Never fails otherwise; touches
// nothing on disk.
DataFileLoad load_data_file(const std::filesystem::path& path);

// The names of the copies of the data file set aside in its folder before an update and before
// a backup replaces the state.
inline constexpr char COPY_BEFORE_UPDATE[] = "veri-guncelleme-oncesi.json";
inline constexpr char COPY_BEFORE_RESTORE[] = "veri-yukleme-oncesi.json";

// Removes the fresh files that saves and copies aside leave when their process ends between
// writing one and renaming it onto its name ("<name>.<process>-<count>.yeni", see
// platform::write_new_file): those of the side files and their recovery copies beside the data
// file and beside its final target, and those of the two copies in its folder; nothing else,
// the recovery copies themselves never. Only for the process that
// holds the data folder's lock: another copy's save under way would lose its fresh file. Never
// fails: what cannot be removed stays.
void remove_save_leftovers(const std::filesystem::path& data_path);

// Renames source onto target, replacing a file at target in one step. Nothing on success, else
// the error's text "{} (os error {})".
std::expected<void, std::string> replace_file(const std::filesystem::path& source,
                                              const std::filesystem::path& target);

// Copies the data file to the file called name in its folder (made anew in place of an earlier
// copy, or of a link of that name, which is never written through), as
// the update and the restore do before they go on. Gives the copy's path; nothing when there is
// nothing to copy (no file at data_path, links followed, or a folder or other non-file there);
// the error's text when the copy fails. Never touches the data file itself.
std::expected<std::optional<std::filesystem::path>, std::string> copy_data_file_aside(
    const std::filesystem::path& data_path, std::string_view name);

}  // namespace kx
