// A stand-in for a new release of the program in the Windows install tests: it only leaves
// "started.txt" beside itself, so a test can tell that the update script started it.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

int main() {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    const std::wstring folder = path.substr(0, path.find_last_of(L'\\') + 1);
    std::ofstream(std::filesystem::path(folder + L"started.txt"), std::ios::binary) << "started\n";
    return 0;
}
