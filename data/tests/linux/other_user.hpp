// Work done as another user than root, for what only another user meets: a file it may or may
// not write, a folder whose sticky bit keeps it from replacing root's files.
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kx::testing {

// Ids no account of this machine is expected to have.
inline constexpr uid_t OTHER_USER = 61234;
inline constexpr gid_t OTHER_USERS_GROUP = 61234;
inline constexpr gid_t SHARED_GROUP = 61235;

// Runs work in a child process as OTHER_USER, member of its own group and of SHARED_GROUP, and
// gives the text work returned; nothing when the ids cannot be taken (not root, say). The ids
// need no account: the child takes them by number.
inline std::optional<std::string> as_other_user(const std::function<std::string()>& work) {
    int pipe_fds[2];
    if (::getuid() != 0 || ::pipe(pipe_fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_fds[0]);
        const gid_t groups[] = {SHARED_GROUP};
        if (::setgroups(1, groups) != 0 ||
            ::setresgid(OTHER_USERS_GROUP, OTHER_USERS_GROUP, OTHER_USERS_GROUP) != 0 ||
            ::setresuid(OTHER_USER, OTHER_USER, OTHER_USER) != 0) {
            ::_exit(3);
        }
        const std::string result = work();
        const bool sent = ::write(pipe_fds[1], result.data(), result.size()) ==
                          static_cast<ssize_t>(result.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(pipe_fds[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
    ::close(pipe_fds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return result;
}

// Lets OTHER_USER reach what lies in folder, whatever the umask made of it.
inline void open_to_other_user(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
}

}  // namespace kx::testing
