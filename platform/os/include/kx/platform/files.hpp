// Files and folders. Paths are std::filesystem::path (UTF-8 bytes on Linux, UTF-16 on Windows);
// every failure is the system's own error. Each operation opens, works and closes within the
// call; nothing is cached.
#pragma once

#include <cstddef>
#include <expected>
#include <filesystem>
#include <span>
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

// Whether the file at path (links followed) is read-only: no one may write it by its marks (no
// write permission for anyone on Linux, whoever asks, root too; the read-only attribute on
// Windows), or this process may not write it (Linux: by its effective ids, as access(W_OK) with
// AT_EACCESS answers, a read-only mount included; Windows: write access to its data refused).
// Never for anything but a file (a folder, say). Fails when nothing is there (not_found set) or
// it cannot be examined.
std::expected<bool, OsError> is_read_only(const std::filesystem::path& path);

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
// created exclusively without following links; a name something already stands at is passed
// over for the next count), flushed, and renamed onto path only once it is complete. A failure
// at any point leaves the earlier file at path whole and removes the fresh one; the rename
// replaces a link (or reparse point) standing at path rather than the file it points to, so the
// bytes never go through a link planted there. A folder at path fails.
// On Linux the new file takes the permission bits of the file it stands for, and its owner and
// group where the process may: write_new_file those of the file at path (links followed), or of
// the file at permissions_of (the one it is to replace later, or the one its bytes were read
// from); copy_to_new_file those of from, whose bytes it holds. Where the owner or the group
// cannot be kept, the file is this process's, or of this process's group, and no one gains a
// right: the group and everyone else get no more than the old group, everyone else and (unless
// root) the old owner each had, and the process as owner keeps what it had, with reading and
// writing. From its creation on, it is never more open than that file. With no file there (or
// on Windows) it is made as any new file is.
// copy_to_new_file reads from with links followed.
std::expected<void, OsError> write_new_file(const std::filesystem::path& path,
                                            std::string_view bytes);
std::expected<void, OsError> write_new_file(const std::filesystem::path& path,
                                            std::string_view bytes,
                                            const std::filesystem::path& permissions_of);
std::expected<void, OsError> copy_to_new_file(const std::filesystem::path& from,
                                              const std::filesystem::path& to);

// Removes what write_new_file and copy_to_new_file leave when their process ends between
// writing a fresh file and renaming it: beside each of these paths, the files named
// "<its name>.<process>-<count>.yeni" (decimal numbers), and nothing else. A link of such a name
// goes itself, never what it points to; a folder stays. Only for a caller that knows no other
// process is writing one of these files: its fresh file would go too. Never fails: what cannot
// be listed or removed stays.
void remove_fresh_leftovers(std::span<const std::filesystem::path> paths);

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
