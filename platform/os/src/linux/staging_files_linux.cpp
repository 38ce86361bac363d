/*
 * Handles staging on disk. It picks a temporary parent, creates owner-only folders under a name
 * prefix, and lists the folders of the effective user that carry that prefix. It also removes one
 * such folder with its flat contents, and writes new executable files that must not already exist.
 * Callers link create and list by passing the same parent and prefix.
 */
#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "kx/platform/environment.hpp"
#include "kx/platform/staging_files.hpp"
#include "system_error.hpp"

namespace kx::platform {

std::expected<std::filesystem::path, OsError> temporary_folder() {
    const auto variable = env_path("TMPDIR");
    // A relative TMPDIR is ignored, and /tmp is used instead. No error is ever returned.
    if (variable && variable->is_absolute()) return *variable;
    return std::filesystem::path("/tmp");
}

std::expected<std::filesystem::path, OsError> create_private_folder(
    const std::filesystem::path& parent, std::string_view prefix) {
    // mkdtemp picks an unused random name, creates it with mode 0700 and fails rather than
    // reuse a folder that is already there.
    std::string pattern = (parent / std::string(prefix)).string() + "XXXXXX";
    // With parent "/tmp" and prefix "stage-", the pattern is "/tmp/stage-XXXXXX". mkdtemp rewrites
    // the six X in place, so the pattern then holds the created path.
    if (::mkdtemp(pattern.data()) == nullptr) return std::unexpected(last_os_error());
    return std::filesystem::path(pattern);
}

std::vector<std::filesystem::path> own_private_folders(const std::filesystem::path& parent,
                                                       std::string_view prefix) {
    std::vector<std::filesystem::path> folders;
    DIR* listing = ::opendir(parent.c_str());
    // A parent that cannot be opened yields an empty list rather than an error.
    if (listing == nullptr) return folders;
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        struct stat info {};
        // Uses fstatat without following links, so a link named with the prefix is skipped even if
        // it points at a folder.
        if (!name.starts_with(prefix) ||
            ::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (S_ISDIR(info.st_mode) && info.st_uid == user) folders.push_back(parent / name);
    }
    ::closedir(listing);
    return folders;
}

std::expected<void, OsError> remove_private_folder(const std::filesystem::path& folder) {
    // With O_NOFOLLOW, a folder path that is a link fails instead of emptying the link's target.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return std::unexpected(last_os_error());
    DIR* listing = ::fdopendir(descriptor);
    if (listing == nullptr) {
        const OsError error = last_os_error();
        ::close(descriptor);
        return std::unexpected(error);
    }
    std::optional<OsError> failure;
    // The loop keeps deleting after a failure and keeps only the first error. A subfolder inside
    // therefore leaves the folder in place, with an error returned.
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Without AT_REMOVEDIR a folder inside is refused, and a link goes, not its target.
        if (::unlinkat(descriptor, entry->d_name, 0) != 0 && !failure) failure = last_os_error();
    }
    ::closedir(listing);
    if (failure) return std::unexpected(*failure);
    // rmdir goes by path and succeeds only once the loop has left the folder empty.
    if (::rmdir(folder.c_str()) != 0) return std::unexpected(last_os_error());
    return {};
}

std::expected<void, OsError> write_new_program_file(const std::filesystem::path& path,
                                                    std::string_view bytes) {
    // O_EXCL fails if anything is already at the path, even a dangling link. The umask still
    // narrows mode 0755.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0755);
    if (fd < 0) return std::unexpected(last_os_error());
    // write may store fewer bytes than asked, so the loop resumes at the remainder. An EINTR
    // before any byte is written simply retries.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const OsError error = last_os_error();
            ::close(fd);
            return std::unexpected(error);
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // The bytes are synced to disk before returning, and a failing close is reported too.
    if (::fsync(fd) != 0) {
        const OsError error = last_os_error();
        ::close(fd);
        return std::unexpected(error);
    }
    if (::close(fd) != 0) return std::unexpected(last_os_error());
    return {};
}

}  // namespace kx::platform
