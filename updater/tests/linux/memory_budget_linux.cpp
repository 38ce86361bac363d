#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "memory_budget.hpp"

namespace kx::test {

bool memory_budget_enforced() {
    return true;
}

// A process of its own, started afresh: a child forked from the test program would find the
// heap its earlier tests freed and allocate there beyond any limit.
std::string take_outcome_within(std::uint64_t budget, const std::string& archive) {
    char path[] = "/tmp/kx-budget-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) return "mkstemp() failed";
    close(file);
    std::ofstream(path, std::ios::binary) << archive;
    int ends[2];
    if (pipe(ends) != 0) return "pipe() failed";
    const std::string budget_text = std::to_string(budget);
    const pid_t child = fork();
    if (child < 0) {
        close(ends[0]);
        close(ends[1]);
        unlink(path);
        return "fork() failed";
    }
    if (child == 0) {
        dup2(ends[1], STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
        execl(KX_READ_WITHIN_BUDGET, KX_READ_WITHIN_BUDGET, path, budget_text.c_str(), nullptr);
        _exit(127);
    }
    close(ends[1]);
    std::string said;
    char chunk[4096];
    for (ssize_t got; (got = read(ends[0], chunk, sizeof chunk)) > 0;) {
        said.append(chunk, static_cast<std::size_t>(got));
    }
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    unlink(path);
    if (WIFSIGNALED(status))
        return said + "[ended by signal " + std::to_string(WTERMSIG(status)) + "]";
    if (WEXITSTATUS(status) != 0)
        return said + "[exit code " + std::to_string(WEXITSTATUS(status)) + "]";
    return said;
}

}  // namespace kx::test
