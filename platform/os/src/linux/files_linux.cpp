#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "create_one_folder.hpp"
#include "durable_write.hpp"
#include "kx/platform/files.hpp"
#include "system_error.hpp"

namespace kx::platform {

namespace {

// As many links in a row as the system itself follows before it gives up with ELOOP.
constexpr int MAX_LINK_HOPS = 40;

// Owns one file descriptor; closing errors are the caller's to check through close().
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the error: on some file systems a failed write surfaces only here.
    std::expected<void, OsError> close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return std::unexpected(last_os_error());
        return {};
    }

private:
    int fd_;
};

Fd open_fd(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return Fd(fd);
}

std::expected<void, OsError> write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(last_os_error());
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

std::expected<void, OsError> sync_fd(int fd) {
    if (::fsync(fd) != 0) return std::unexpected(last_os_error());
    return {};
}

// Reads until end of file, handing each chunk to sink, which may stop the loop with an error.
template <typename Sink>
std::expected<void, OsError> read_chunks(int fd, Sink sink) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::unexpected(last_os_error());
        }
        if (n == 0) return {};
        auto taken = sink(std::string_view(buffer, static_cast<std::size_t>(n)));
        if (!taken) return taken;
    }
}

// Opens a regular file for reading; a folder, a FIFO, a socket or a device is refused before
// anything reads it. The open itself does not wait: without O_NONBLOCK, opening a FIFO waits
// for a writer for ever, and O_NOCTTY keeps a terminal from becoming the process's own.
std::expected<Fd, OsError> open_regular_for_reading(const std::filesystem::path& path) {
    Fd fd = open_fd(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (!fd.valid()) return std::unexpected(last_os_error());
    struct stat st;
    if (::fstat(fd.get(), &st) != 0) return std::unexpected(last_os_error());
    if (S_ISDIR(st.st_mode)) return std::unexpected(os_error_from_code(EISDIR));
    if (!S_ISREG(st.st_mode)) return std::unexpected(os_error_from_code(EINVAL));
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
        return std::unexpected(last_os_error());
    }
    return fd;
}

// The facts of the regular file a new file stands for; nothing when no such file is there.
std::optional<struct stat> regular_file_facts(const std::filesystem::path& path) {
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return st;
}

// Whether this process has group among its groups.
bool in_group(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    groups.resize(static_cast<std::size_t>(std::max(::getgroups(count, groups.data()), 0)));
    return std::ranges::find(groups, group) != groups.end();
}

// The permission bits of a new file that stands for like and has come to be owned as now.
// Where the owner or the group could not be kept, people move between the bits' classes: the
// old group's members among everyone else, this process's group (who were everyone else, or
// the old group) into the group's place, the old owner into the group or among everyone else.
// So the group and everyone else get no more than each class they may come from had; an old
// owner counts only when it is not root, whom the bits never bound. The process, now the
// owner, keeps what it had through its class, with the reading and writing a save needs: as
// the owner it could give those to itself anyway.
mode_t fitted_bits(const struct stat& like, std::optional<struct stat> now) {
    const mode_t owner = (like.st_mode >> 6) & 07;
    const mode_t group = (like.st_mode >> 3) & 07;
    const mode_t others = like.st_mode & 07;
    const bool owner_kept = now && now->st_uid == like.st_uid;
    const bool group_kept = now && now->st_gid == like.st_gid;
    if (owner_kept && group_kept) return like.st_mode & 0777;
    mode_t moved = 07;
    if (!group_kept) moved &= group & others;
    if (!owner_kept && like.st_uid != 0) moved &= owner;
    const mode_t saver_had = in_group(like.st_gid) ? group : others;
    const mode_t new_owner = owner_kept ? owner : saver_had | 06;
    return (new_owner << 6) | ((group & moved) << 3) | (others & moved);
}

// Gives a new file, still this process's own and open to no one, the owner, group and
// permission bits of the file it stands for, as far as this process may: only root may give a
// file away, and a group only one of its members.
void take_permissions(int fd, const struct stat& like) {
    if (::fchown(fd, like.st_uid, like.st_gid) != 0) {
        (void)::fchown(fd, static_cast<uid_t>(-1), like.st_gid);
    }
    struct stat now;
    const bool examined = ::fstat(fd, &now) == 0;
    (void)::fchmod(fd, fitted_bits(like, examined ? std::optional(now) : std::nullopt));
}

Fd open_for_writing(const std::filesystem::path& path, Creation creation,
                    const std::optional<struct stat>& like) {
    if (creation == Creation::CreateOrTruncate) {
        return open_fd(path, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    }
    // O_EXCL refuses whatever is at path, a link included, dangling or not. A file that is to
    // take another's permissions is open to no one until it has them: the descriptor writes all
    // the same, while the old owner, once it is handed the file, could otherwise open it through
    // bits it may not have on the file it stands for and write on through that after the rename.
    Fd fd = open_fd(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, like ? 0 : 0666);
    if (fd.valid() && like) take_permissions(fd.get(), *like);
    return fd;
}

// Writes the bytes produced by fill into the file opened for writing, then flushes and closes.
template <typename Fill>
std::expected<void, OsError> write_filled(const std::filesystem::path& path, Creation creation,
                                          const std::optional<struct stat>& like, Fill fill) {
    Fd fd = open_for_writing(path, creation, like);
    if (!fd.valid()) return std::unexpected(last_os_error());
    auto written = fill(fd.get());
    if (written) written = sync_fd(fd.get());
    if (written) written = fd.close();
    if (!written && creation == Creation::Exclusive) (void)::unlink(path.c_str());
    return written;
}

}  // namespace

std::expected<FileKind, OsError> file_kind(const std::filesystem::path& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::unexpected(last_os_error());
    if (S_ISREG(st.st_mode)) return FileKind::File;
    if (S_ISDIR(st.st_mode)) return FileKind::Folder;
    return FileKind::Other;
}

std::expected<std::filesystem::path, OsError> final_link_target(const std::filesystem::path& path) {
    auto current = path;
    for (int hops = 0; hops < MAX_LINK_HOPS; ++hops) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0) {
            if (errno == ENOENT) return current;
            return std::unexpected(last_os_error());
        }
        if (!S_ISLNK(st.st_mode)) return current;
        std::error_code failed;
        const auto target = std::filesystem::read_symlink(current, failed);
        if (failed) return std::unexpected(os_error_from_code(failed.value()));
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    return std::unexpected(os_error_from_code(ELOOP));
}

std::expected<bool, OsError> is_read_only(const std::filesystem::path& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::unexpected(last_os_error());
    if (!S_ISREG(st.st_mode)) return false;
    // Root may write whatever its bits say, so the user's mark shows only in the bits.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0) return false;
    if (errno == EACCES || errno == EPERM || errno == EROFS) return true;
    return std::unexpected(last_os_error());
}

std::expected<std::string, OsError> read_file(const std::filesystem::path& path) {
    return read_file_capped(path, SIZE_MAX);
}

std::expected<std::string, OsError> read_file_capped(const std::filesystem::path& path,
                                                     std::size_t max_bytes) {
    auto fd = open_regular_for_reading(path);
    if (!fd) return std::unexpected(fd.error());
    // A file already too large is refused before a byte of it is read; the cap in the loop
    // still holds for one that grows meanwhile.
    struct stat st;
    std::string content;
    if (::fstat(fd->get(), &st) == 0) {
        if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
            return std::unexpected(os_error_from_code(EFBIG));
        }
        // Read into place: grown chunk by chunk, a large file was copied several times over.
        content.reserve(static_cast<std::size_t>(st.st_size));
    }
    auto read = read_chunks(fd->get(), [&content, max_bytes](std::string_view chunk) {
        if (chunk.size() > max_bytes - content.size()) {
            return std::expected<void, OsError>(std::unexpected(os_error_from_code(EFBIG)));
        }
        content.append(chunk);
        return std::expected<void, OsError>{};
    });
    if (!read) return std::unexpected(read.error());
    return content;
}

MappedFile::~MappedFile() {
    if (size_ > 0) ::munmap(const_cast<char*>(data_), size_);
}

std::expected<MappedFile, OsError> map_file(const std::filesystem::path& path) {
    auto fd = open_regular_for_reading(path);
    if (!fd) return std::unexpected(fd.error());
    struct stat st;
    if (::fstat(fd->get(), &st) != 0) return std::unexpected(last_os_error());
    if (st.st_size == 0) return MappedFile();
    const auto size = static_cast<std::size_t>(st.st_size);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd->get(), 0);
    if (data == MAP_FAILED) return std::unexpected(last_os_error());
    return MappedFile(static_cast<const char*>(data), size);
}

std::expected<void, OsError> write_durably(const std::filesystem::path& path, Creation creation,
                                           std::string_view bytes,
                                           const std::filesystem::path& permissions_of) {
    return write_filled(path, creation, regular_file_facts(permissions_of),
                        [bytes](int fd) { return write_all(fd, bytes); });
}

std::expected<void, OsError> copy_durably(const std::filesystem::path& from,
                                          const std::filesystem::path& to, Creation creation) {
    auto source = open_regular_for_reading(from);
    if (!source) return std::unexpected(source.error());
    struct stat source_facts;
    if (::fstat(source->get(), &source_facts) != 0) return std::unexpected(last_os_error());
    return write_filled(to, creation, source_facts, [&source](int fd) {
        return read_chunks(source->get(),
                           [fd](std::string_view chunk) { return write_all(fd, chunk); });
    });
}

std::expected<void, OsError> rename_file(const std::filesystem::path& from,
                                         const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return std::unexpected(last_os_error());
    return {};
}

std::expected<void, OsError> delete_file(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0) return std::unexpected(last_os_error());
    return {};
}

std::expected<void, OsError> create_one_folder(const std::filesystem::path& path) {
    if (::mkdir(path.c_str(), 0777) != 0) return std::unexpected(last_os_error());
    return {};
}

std::expected<void, OsError> sync_folder(const std::filesystem::path& path) {
    Fd fd = open_fd(path, O_RDONLY | O_DIRECTORY);
    if (!fd.valid()) return std::unexpected(last_os_error());
    if (auto synced = sync_fd(fd.get()); !synced) return synced;
    return fd.close();
}

}  // namespace kx::platform
