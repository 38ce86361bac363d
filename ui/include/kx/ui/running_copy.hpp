// One running copy of the program per data folder: each copy holds the lock of a file beside the
// data file while it runs, and a start that finds the lock held ends before it reads anything.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "kx/platform/file_lock.hpp"

namespace kx {

// The lock file's name in the data file's folder.
inline constexpr char LOCK_FILE_NAME[] = "veri.kilit";

// How long a start waits for a copy that is just ending before it counts as running: an
// update's new program may start while the old one still saves and shuts down.
inline constexpr std::chrono::milliseconds OTHER_COPY_WAIT{3000};
// The same for a copy an install staged in the temporary folder: the program it replaces starts
// it and only then closes (a last save, its renderer freed), which a busy machine may drag out.
inline constexpr std::chrono::milliseconds STAGED_COPY_WAIT{60000};

// How long the notice of a start without the lock stays, counted from the first frame the
// user sees: long enough to find it in its corner, read two sentences and a path (some 25
// words, read slowly as a warning is), and to look twice. A later notice replaces it sooner.
inline constexpr std::uint64_t UNLOCKED_NOTICE_SECONDS = 20;

struct DataFolderClaim {
    std::optional<platform::FileLock> lock;  // held by this process while the value lives
    bool other_copy_running = false;
    // The notice for the window when the program runs without the lock, saying why; none when
    // it holds the lock or another copy runs.
    std::optional<std::string> unlocked_notice;
};

// Takes the lock of the folder of data_path (created when missing) for this process, waiting
// up to wait while another holds it; other_copy_running when it is still held then. The data
// file itself is never opened. When the lock cannot be had for another reason (a link, a folder,
// a pipe, socket or device at the lock file's name, a file that may not be opened, a folder in
// which it may not be created), the program runs without it: nothing can then tell it that
// another copy runs. One line on errors says why, and unlocked_notice says it for the window:
// "Kestrane'nin ikinci kez açıldığı fark edilemiyor: kilit dosyası {path} {why}. Aynı anda iki
// kopya açılırsa biri diğerinin kayıtlarının üzerine yazar."
DataFolderClaim claim_data_folder(const std::filesystem::path& data_path,
                                  std::chrono::milliseconds wait, std::ostream& errors);

// Tells the user that the program is already open: "Kestrane zaten açık." on standard error and
// in a native message box, which it waits for. Returns the exit code, 1.
int report_other_copy_running();

}  // namespace kx
