#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "kx/platform/environment.hpp"
#include "kx/platform/staging_files.hpp"
#include "system_error.hpp"

namespace kx::platform {

std::expected<std::filesystem::path, OsError> temporary_folder() {
    const auto variable = env_path("TMPDIR");
    if (variable && variable->is_absolute()) return *variable;
    return std::filesystem::path("/tmp");
}

std::expected<std::filesystem::path, OsError> create_private_folder(
    const std::filesystem::path& parent, std::string_view prefix) {
    // mkdtemp picks an unused random name, creates it with mode 0700 and fails rather than
    // reuse a folder that is already there.
    std::string pattern = (parent / std::string(prefix)).string() + "XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) return std::unexpected(last_os_error());
    return std::filesystem::path(pattern);
}

std::expected<void, OsError> remove_empty_folder(const std::filesystem::path& folder) {
    if (::rmdir(folder.c_str()) != 0) return std::unexpected(last_os_error());
    return {};
}

std::expected<void, OsError> write_new_program_file(const std::filesystem::path& path,
                                                    std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0755);
    if (fd < 0) return std::unexpected(last_os_error());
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
    if (::fsync(fd) != 0) {
        const OsError error = last_os_error();
        ::close(fd);
        return std::unexpected(error);
    }
    if (::close(fd) != 0) return std::unexpected(last_os_error());
    return {};
}

}  // namespace kx::platform
