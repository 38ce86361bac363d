// Reads app.exe out of a release archive in a fresh process whose address space may grow by no
// more than a budget, and prints the outcome; for tests/linux/memory_budget_linux.cpp.
//   read_within_budget <archive> <budget in bytes>
#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "take_outcome.hpp"

// Under AddressSanitizer an allocation the limit refuses must fail as it does without it, as a
// null pointer, rather than end the process with a report.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}
#endif

namespace {

// The address space in use, less the heap's free memory, which allocations take without
// growing it.
std::uint64_t address_space_in_use() {
    malloc_trim(0);
    const std::uint64_t free_heap = mallinfo2().fordblks;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmSize:", 0) == 0) {
            std::uint64_t kib = 0;
            std::istringstream(line.substr(7)) >> kib;
            return kib * 1024 - std::min(free_heap, kib * 1024);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string archive{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    rlimit unbounded{};
    if (getrlimit(RLIMIT_AS, &unbounded) != 0) return 3;
    // Only the soft limit is lowered, and raised again after the read: what runs at exit (the
    // leak check of AddressSanitizer among it) is not part of what is measured.
    const rlim_t limit = address_space_in_use() + std::stoull(argv[2]);
    const rlimit bound{limit, unbounded.rlim_max};
    if (setrlimit(RLIMIT_AS, &bound) != 0) return 3;
    const std::string outcome = kx::test::take_outcome(archive);
    if (setrlimit(RLIMIT_AS, &unbounded) != 0) return 3;
    std::cout << outcome << std::flush;
    return 0;
}
