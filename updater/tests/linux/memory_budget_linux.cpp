#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

#include "memory_budget.hpp"

// Under AddressSanitizer an allocation the limit refuses must fail as it does without it, as a
// null pointer or std::bad_alloc, rather than end the process with a report.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
#endif

namespace kx::test {
namespace {

// The process's address space, less the heap's free memory, which allocations would take
// without growing it.
std::uint64_t address_space_in_use() {
    malloc_trim(0);
    const std::uint64_t free_heap = mallinfo2().fordblks;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmSize:", 0) == 0) {
            std::istringstream fields(line.substr(7));
            std::uint64_t kib = 0;
            fields >> kib;
            return kib * 1024 - std::min(free_heap, kib * 1024);
        }
    }
    return 0;
}

}  // namespace

bool memory_budget_enforced() {
    return true;
}

std::string run_with_memory_budget(std::uint64_t budget, const std::function<std::string()>& work) {
    int ends[2];
    if (pipe(ends) != 0) return "pipe() failed";
    const pid_t child = fork();
    if (child < 0) return "fork() failed";
    if (child == 0) {
        close(ends[0]);
        const rlim_t limit = address_space_in_use() + budget;
        const rlimit bound{limit, limit};
        // Whatever happens, the child ends here: an exception let out would run the rest of
        // the test program a second time.
        std::string said = "setrlimit() failed";
        try {
            if (setrlimit(RLIMIT_AS, &bound) == 0) said = work();
        } catch (const std::exception& failure) {
            said = std::string("[exception: ") + failure.what() + "]";
        } catch (...) {
            said = "[exception]";
        }
        for (std::size_t sent = 0; sent < said.size();) {
            const ssize_t wrote = write(ends[1], said.data() + sent, said.size() - sent);
            if (wrote <= 0) break;
            sent += static_cast<std::size_t>(wrote);
        }
        _exit(0);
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
    if (WIFSIGNALED(status))
        return said + "[ended by signal " + std::to_string(WTERMSIG(status)) + "]";
    return said;
}

}  // namespace kx::test
