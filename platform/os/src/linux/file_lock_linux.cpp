#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_lock_handle.hpp"
#include "system_error.hpp"

namespace kx::platform {
namespace {

std::unexpected<LockFailure> closing(int fd, LockFailure failure) {
    ::close(fd);
    return std::unexpected(std::move(failure));
}

}  // namespace

std::expected<std::intptr_t, LockFailure> take_lock_handle(const std::filesystem::path& path) {
    // Without O_NONBLOCK a pipe at the path would wait for a writer for ever. Read access is
    // enough for flock and lets another user who may only read the folder's files take part. A
    // link planted at the name would have the file created wherever it points.
    const int fd = ::open(
        path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd < 0) return std::unexpected(LockFailure{false, last_os_error()});
    struct stat status {};
    if (::fstat(fd, &status) != 0) return closing(fd, {false, last_os_error()});
    if (!S_ISREG(status.st_mode)) {
        return closing(fd, {false, os_error_from_code(S_ISDIR(status.st_mode) ? EISDIR : EINVAL)});
    }
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        return closing(fd, {errno == EWOULDBLOCK, last_os_error()});
    }
    return fd;
}

void release_lock_handle(std::intptr_t handle) noexcept {
    ::close(static_cast<int>(handle));
}

}  // namespace kx::platform
