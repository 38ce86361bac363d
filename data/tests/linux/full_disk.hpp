// A disk that fills up while a file is written, in two forms. A small tmpfs mounted over the
// test's folder fails the write with ENOSPC as a full disk does; it needs root, and lives in a
// mount namespace of a child process's own, so nothing else sees it and it goes with the child.
// The process's file-size limit fails a write past it with EFBIG in the same place, for any user.
// The work runs in a child process either way and reports back as text.
#pragma once

#include <sched.h>
#include <sys/mount.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "child_process.hpp"
#include "file_size_limit.hpp"

namespace kx::testing {

enum class FullDisk { SmallFileSystem, FileSizeLimit };

inline const char* name_of(FullDisk how) {
    return how == FullDisk::SmallFileSystem ? "small file system" : "file-size limit";
}

// The error text a write meets on the disk.
inline std::string full_disk_error(FullDisk how) {
    return how == FullDisk::SmallFileSystem ? "No space left on device (os error 28)" : TOO_LARGE;
}

// Runs setup, then operation, in a child process in which writing stops at about `bytes`:
// folder is a file system of that size, or each file is limited to it (setup runs before the
// limit). Gives what operation returned; nothing when the child could not mount the file
// system (not root), for the caller to skip.
inline std::optional<std::string> run_on_full_disk(FullDisk how,
                                                   const std::filesystem::path& folder,
                                                   std::size_t bytes, std::function<void()> setup,
                                                   std::function<std::string()> operation) {
    const auto mount_small_file_system = [&] {
        if (how != FullDisk::SmallFileSystem) return true;
        const std::string size = "size=" + std::to_string(bytes);
        return ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
    };
    return text_from_child(mount_small_file_system, [&] {
        setup();
        std::optional<FileSizeLimit> limit;
        if (how == FullDisk::FileSizeLimit) limit.emplace(bytes);
        return operation();
    });
}

}  // namespace kx::testing
