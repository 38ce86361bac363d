// Started by the process tests: writes the numbers of the descriptors it was started with, in
// order and without the one that lists them, to the file that KX_PROBE_REPORT names (the
// environment reaches a program that is started without arguments too).
#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

int main() {
    const char* report_path = std::getenv("KX_PROBE_REPORT");
    if (report_path == nullptr) return 2;
    DIR* listing = opendir("/proc/self/fd");
    if (listing == nullptr) return 3;
    std::vector<int> open;
    while (const dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.') continue;
        const int descriptor = std::atoi(entry->d_name);
        if (descriptor != dirfd(listing)) open.push_back(descriptor);
    }
    closedir(listing);
    std::sort(open.begin(), open.end());
    std::ofstream report(report_path);
    for (const int descriptor : open) report << descriptor << ' ';
    report << '\n';
    return 0;
}
