// Files and folders. Paths are std::filesystem::path (UTF-8 bytes on Linux, UTF-16 on Windows);
// every failure is the system's own error. Each operation opens, works and closes within the
// call; nothing is cached.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "kx/platform/os_error.hpp"

namespace kx::platform {

enum class FileKind { File, Folder, Other };

// What lies at path, symbolic links followed. Fails when nothing is there (not_found set) or
// the path cannot be examined.
std::expected<FileKind, OsError> file_kind(const std::filesystem::path& path);

// The file a symbolic link at path finally points to, through any chain of links, each
// relative one taken from the folder of the link that holds it; path itself when no link stands
// there (a file, a folder or nothing at all). The target of the last link need not exist. Fails
// when a link cannot be read or the chain does not end (Linux: ELOOP after 40 links); on
// Windows also when the target of a link is missing.
std::expected<std::filesystem::path, OsError> final_link_target(const std::filesystem::path& path);

// Whether the file at path (links followed) carries the user's read-only mark: no write
// permission for its owner on Linux, the read-only attribute on Windows. Never for anything but
// a file (a folder, say). Fails when nothing is there (not_found set) or it cannot be examined.
std::expected<bool, OsError> marked_read_only(const std::filesystem::path& path);

// The whole content of the file. Fails when it is missing (not_found set), or is anything but a
// regular file (a folder, a FIFO, a socket, a device or a pipe: refused at once, without
// waiting for another end), or cannot be read.
std::expected<std::string, OsError> read_file(const std::filesystem::path& path);

// read_file with a limit: a file of more than max_bytes fails with the system's "file too large"
// error, before anything is read when its size already says so, else (a file that grows while
// it is read) after at most max_bytes and one chunk were read.
std::expected<std::string, OsError> read_file_capped(const std::filesystem::path& path,
                                                     std::size_t max_bytes);

// A whole file mapped read-only into memory: nothing is copied and only the pages touched are
// read, which makes it the cheap way to read a few parts of a large file. The bytes stay valid
// while the value lives; the file must not shrink meanwhile.
class MappedFile {
public:
    MappedFile() = default;
    MappedFile(MappedFile&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    MappedFile& operator=(MappedFile&& other) noexcept {
        MappedFile released(std::move(*this));
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        return *this;
    }
    ~MappedFile();
    std::string_view bytes() const noexcept { return {data_, size_}; }

private:
    friend std::expected<MappedFile, OsError> map_file(const std::filesystem::path& path);
    MappedFile(const char* data, std::size_t size) noexcept : data_(data), size_(size) {}
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

// Maps the whole file. Fails as read_file does; an empty file maps to no bytes.
std::expected<MappedFile, OsError> map_file(const std::filesystem::path& path);

// Creates or replaces the file with exactly these bytes and flushes them to stable storage
// before returning, so a later rename cannot expose an empty or partial file after a power cut.
// On failure a partial file may remain.
std::expected<void, OsError> write_file(const std::filesystem::path& path, std::string_view bytes);

// write_file and copy_file for a file the program makes anew each time, as the side files of a
// save: the file is written under a fresh name beside path ("<path>.<process>-<count>.yeni",
// created exclusively without following links), flushed, and renamed onto path only once it is
// complete. A failure at any point leaves the earlier file at path whole and removes the fresh
// one; the rename replaces a link (or reparse point) standing at path rather than the file it
// points to, so the bytes never go through a link planted there. A folder at path fails.
// copy_to_new_file reads from with links followed.
std::expected<void, OsError> write_new_file(const std::filesystem::path& path,
                                            std::string_view bytes);
std::expected<void, OsError> copy_to_new_file(const std::filesystem::path& from,
                                              const std::filesystem::path& to);

// Moves from onto to within one volume, replacing a file at to in one step (rename(2);
// MoveFileExW with replace-existing and write-through). Fails when to is a folder.
std::expected<void, OsError> rename_file(const std::filesystem::path& from,
                                         const std::filesystem::path& to);

// Copies the file from onto to, creating or replacing to, and flushes the copy to stable
// storage. Fails without touching to when from is missing or not a regular file.
std::expected<void, OsError> copy_file(const std::filesystem::path& from,
                                       const std::filesystem::path& to);

// Deletes the file (not a folder).
std::expected<void, OsError> delete_file(const std::filesystem::path& path);

// Creates the folder and every missing parent. Succeeds when it already is a folder; fails
// when a file stands at it or at one of its parents. An empty path succeeds.
std::expected<void, OsError> create_folders(const std::filesystem::path& path);

// Flushes the folder's entries (a file renamed into it) to stable storage. POSIX needs this
// after a rename for the new name to survive a power cut; on Windows the write-through rename
// already did it, and this succeeds at once.
std::expected<void, OsError> sync_folder(const std::filesystem::path& path);

}  // namespace kx::platform
