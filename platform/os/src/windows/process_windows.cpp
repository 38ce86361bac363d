#include <malloc.h>
#include <windows.h>

#include <string>

#include "kx/platform/process.hpp"
#include "system_error.hpp"

namespace kx::platform {
namespace {

std::wstring wide_from_utf8(std::string_view text) {
    if (text.empty()) return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

// One argument as CommandLineToArgvW reads it back: quoted when it is empty or holds a blank,
// a tab or a quote; backslashes doubled where they precede a quote.
void append_argument(std::wstring& line, std::wstring_view argument) {
    if (!line.empty()) line += L' ';
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring_view::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

}  // namespace

std::uint32_t current_process_id() {
    return GetCurrentProcessId();
}

void release_free_heap_memory() {
    (void)::_heapmin();
}

std::expected<std::filesystem::path, OsError> running_executable_path() {
    std::wstring buffer(MAX_PATH, L'\0');
    while (true) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::unexpected(last_os_error());
        if (length < buffer.size()) {
            buffer.resize(length);
            return std::filesystem::path(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::expected<std::filesystem::path, OsError> system_program_path(std::string_view name) {
    std::wstring folder(MAX_PATH, L'\0');
    const UINT length = GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length == 0 || length >= folder.size()) return std::unexpected(last_os_error());
    folder.resize(length);
    return std::filesystem::path(folder) / wide_from_utf8(name);
}

std::expected<void, OsError> start_hidden_process(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments,
                                                  const std::filesystem::path& working_folder) {
    std::wstring line;
    append_argument(line, program.wstring());
    for (const std::string& argument : arguments) append_argument(line, wide_from_utf8(argument));

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE null = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inheritable, OPEN_EXISTING, 0, nullptr);
    if (null == INVALID_HANDLE_VALUE) return std::unexpected(last_os_error());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = null;
    startup.hStdError = null;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(
        program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
        working_folder.empty() ? nullptr : working_folder.c_str(), &startup, &process);
    const OsError error = last_os_error();
    CloseHandle(null);
    if (!started) return std::unexpected(error);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
}

std::expected<void, OsError> start_after_this_process(const std::filesystem::path&) {
    return std::unexpected(os_error_from_code(ERROR_CALL_NOT_IMPLEMENTED));
}

}  // namespace kx::platform
