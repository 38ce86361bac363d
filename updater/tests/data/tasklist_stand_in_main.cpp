// Stands for Windows' tasklist in the tests of the update script, for the one call the script
// makes, tasklist /FI "PID eq <id>" /FI "IMAGENAME eq <name>" /NH: the process's row (its id
// between blanks) while a process of that id runs from a file of that name (compared without
// regard to case, as Windows does), the line that says no task matches otherwise. Wine 8's own
// tasklist is a stub that writes nothing.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The value of a filter "<key> eq <value>", when the filter is about key.
bool filter_value(const char* filter, const char* key, std::string& value) {
    const std::string prefix = std::string(key) + " eq ";
    if (_strnicmp(filter, prefix.c_str(), prefix.size()) != 0) return false;
    value = filter + prefix.size();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string id_text = "0";
    std::string image;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "/FI") != 0) continue;
        if (!filter_value(argv[i + 1], "PID", id_text))
            filter_value(argv[i + 1], "IMAGENAME", image);
    }
    const unsigned long id = std::strtoul(id_text.c_str(), nullptr, 10);
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    DWORD code = 0;
    char path[MAX_PATH] = "";
    DWORD size = MAX_PATH;
    const bool running = process != nullptr && GetExitCodeProcess(process, &code) &&
                         code == STILL_ACTIVE &&
                         QueryFullProcessImageNameA(process, 0, path, &size);
    const char* name = std::strrchr(path, '\\');
    name = name != nullptr ? name + 1 : path;
    if (running && (image.empty() || _stricmp(name, image.c_str()) == 0)) {
        std::printf("%-25.25s %8lu Console                    1     12.345 K\n", name, id);
    } else {
        std::printf("INFO: No tasks are running which match the specified criteria.\n");
    }
    if (process != nullptr) CloseHandle(process);
    return 0;
}
