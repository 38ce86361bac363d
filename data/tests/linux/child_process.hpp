// Work run in a child process of its own, for what a test may change only there (its user, its
// mounts, its limits): the child reports back the text the work returned.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <string>

namespace kx::testing {

// Runs prepare, then work, in a child process. Gives the text work returned; nothing when
// prepare returned false, for the caller to skip; "the child failed: …" when the child ended
// any other way.
inline std::optional<std::string> text_from_child(const std::function<bool()>& prepare,
                                                  const std::function<std::string()>& work) {
    constexpr int NOT_PREPARED = 77;
    int report[2];
    if (::pipe(report) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        if (!prepare()) ::_exit(NOT_PREPARED);
        const std::string outcome = work();
        const bool sent = ::write(report[1], outcome.data(), outcome.size()) ==
                          static_cast<ssize_t>(outcome.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(report[1]);
    std::string outcome;
    char buffer[4096];
    for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) outcome.append(buffer, n);
    ::close(report[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return "the child failed to start";
    if (WIFEXITED(status) && WEXITSTATUS(status) == NOT_PREPARED) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + outcome;
    return outcome;
}

}  // namespace kx::testing
