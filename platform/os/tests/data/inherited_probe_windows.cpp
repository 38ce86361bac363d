// Started by the process tests: writes a byte to the handle whose number is its first argument,
// which reaches the test's pipe only when that handle was inherited, then leaves the file its
// second argument names, so the test knows it has run.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const auto handle =
        reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(std::strtoull(argv[1], nullptr, 10)));
    DWORD written = 0;
    (void)WriteFile(handle, "x", 1, &written, nullptr);
    std::ofstream(argv[2], std::ios::binary) << "done\n";
    return 0;
}
