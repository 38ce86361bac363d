// One running copy of the program per data folder: each copy holds the lock of a file beside the
// data file while it runs, and a start that finds the lock held ends before it reads anything.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>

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

struct DataFolderClaim {
    std::optional<platform::FileLock> lock;  // held by this process while the value lives
    bool other_copy_running = false;
};

// Takes the lock of the folder of data_path (created when missing) for this process, waiting
// up to wait while another holds it; other_copy_running when it is still held then. The data
// file itself is never opened. When the lock cannot be had for another reason (a read-only
// folder, a folder or a pipe at the lock file's name), the program runs without it and one line
// on errors says why: nothing then says that another copy runs.
DataFolderClaim claim_data_folder(const std::filesystem::path& data_path,
                                  std::chrono::milliseconds wait, std::ostream& errors);

// Tells the user that the program is already open: "Kestrane zaten açık." on standard error and
// in a native message box, which it waits for. Returns the exit code, 1.
int report_other_copy_running();

}  // namespace kx
