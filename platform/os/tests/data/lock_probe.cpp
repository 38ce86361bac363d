// Started by the lock tests: tries the lock of the file its first argument names, writes "held"
// or "busy" and a line feed to the file its second argument names, then waits, holding the lock
// if it got it, until the test ends it.
#include <chrono>
#include <fstream>
#include <thread>

#include "kx/platform/file_lock.hpp"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const auto lock = kx::platform::lock_file(argv[1], std::chrono::milliseconds(0));
    std::ofstream(argv[2], std::ios::binary) << (lock ? "held\n" : "busy\n");
    std::this_thread::sleep_for(std::chrono::minutes(2));
    return 0;
}
