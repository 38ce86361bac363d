// Work done as another user than root, for what only another user meets: a file it may or may
// not write, a folder whose sticky bit keeps it from replacing root's files.
#pragma once

#include <grp.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "child_process.hpp"

namespace kx::testing {

// Ids no account of this machine is expected to have.
inline constexpr uid_t OTHER_USER = 61234;
inline constexpr gid_t OTHER_USERS_GROUP = 61234;
inline constexpr gid_t SHARED_GROUP = 61235;

// Runs work in a child process as OTHER_USER, member of its own group and of SHARED_GROUP, and
// gives the text work returned; nothing when the ids cannot be taken (not root, say). The ids
// need no account: the child takes them by number.
inline std::optional<std::string> as_other_user(const std::function<std::string()>& work) {
    const auto take_other_users_ids = [] {
        const gid_t groups[] = {SHARED_GROUP};
        return ::getuid() == 0 && ::setgroups(1, groups) == 0 &&
               ::setresgid(OTHER_USERS_GROUP, OTHER_USERS_GROUP, OTHER_USERS_GROUP) == 0 &&
               ::setresuid(OTHER_USER, OTHER_USER, OTHER_USER) == 0;
    };
    return text_from_child(take_other_users_ids, work);
}

// Lets OTHER_USER reach what lies in folder, whatever the umask made of it.
inline void open_to_other_user(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
}

}  // namespace kx::testing
