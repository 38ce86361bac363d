// Symbolic links for tests that need them, where the system lets a test make them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace kx::testing {

// Makes a link at link pointing to target (kept as written, relative or not). Gives why it could
// not be made, for GTEST_SKIP; an empty text when the link is there. The Windows build's library
// makes no links, and Windows itself lets only an administrator or developer mode make them.
inline std::string make_link(const std::filesystem::path& target,
                             const std::filesystem::path& link) {
    std::error_code made;
    std::filesystem::create_symlink(target, link, made);
    if (made == std::errc::function_not_supported || made == std::errc::operation_not_permitted) {
        return made.message();
    }
    if (made) {
        ADD_FAILURE() << "link " << link << ": " << made.message();
        return made.message();
    }
    if (!std::filesystem::is_symlink(link)) return "no link was made here";
    return {};
}

}  // namespace kx::testing
