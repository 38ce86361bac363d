// Stands for Windows' tasklist in the tests of the update script, for the one call the script
// makes, tasklist /FI "PID eq <id>" /NH: the process's row (its id between blanks) while it
// runs, the line that says no task matches once it has ended. Wine 8's own tasklist is a stub
// that writes nothing.
#include <windows.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    unsigned long id = 0;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "/FI") == 0) std::sscanf(argv[i + 1], "PID eq %lu", &id);
    }
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    DWORD code = 0;
    if (process != nullptr && GetExitCodeProcess(process, &code) && code == STILL_ACTIVE) {
        char path[MAX_PATH] = "";
        DWORD size = MAX_PATH;
        QueryFullProcessImageNameA(process, 0, path, &size);
        const char* name = std::strrchr(path, '\\');
        std::printf("%-25.25s %8lu Console                    1     12.345 K\n",
                    name != nullptr ? name + 1 : path, id);
    } else {
        std::printf("INFO: No tasks are running which match the specified criteria.\n");
    }
    if (process != nullptr) CloseHandle(process);
    return 0;
}
