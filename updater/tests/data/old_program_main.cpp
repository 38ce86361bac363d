// Stands for the running program in the Windows tests of the update script. Its one hidden
// window is what the script's request to end reaches; the argument says how it then ends:
//   at-once  at once,
//   slow     it closes its window and ends six seconds later, as a program still saving;
//   never    it ignores the request (the test ends it).
// It leaves "ready.txt" beside itself once its window stands. Started without an argument, as
// the script starts the program it left in place, it only leaves "restarted.txt" there.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

bool ignores_requests = false;

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_CLOSE) {
        if (!ignores_requests) DestroyWindow(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

void leave_beside_this_program(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    std::ofstream(std::filesystem::path(path).parent_path() / name, std::ios::binary) << "1\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        leave_beside_this_program(L"restarted.txt");
        return 0;
    }
    const std::string_view ending = argv[1];
    ignores_requests = ending == "never";
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = window_procedure;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"kx-old-program";
    RegisterClassW(&window_class);
    if (!CreateWindowW(window_class.lpszClassName, L"Kestrane", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                       nullptr, nullptr, window_class.hInstance, nullptr)) {
        return 2;
    }
    leave_beside_this_program(L"ready.txt");
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    if (ending == "slow") Sleep(6000);
    return 0;
}
