/*
 * Starts and describes processes on Windows. start_hidden_process and start_command_script each
 * build a full command line through the detail helpers and pass it to start_without_other_handles.
 * That function opens NUL for output, duplicates standard input as inheritable, and limits
 * inheritance to those handles through a process-thread attribute list. The remaining functions
 * report the process id, the executable path (growing the buffer until it fits) and a program's
 * path in the system folder, and trim the CRT heap. Starting after this process fails with
 * ERROR_CALL_NOT_IMPLEMENTED.
 */
#include <malloc.h>
#include <windows.h>

#include <string>
#include <vector>

#include "kx/platform/process.hpp"
#include "system_error.hpp"
#include "windows/process_command_line_windows.hpp"

namespace kx::platform {
namespace {

std::wstring wide_from_utf8(std::string_view text) {
    // Empty text returns early, as MultiByteToWideChar fails on a zero length.
    if (text.empty()) return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

// Starts program with this command line, without a window, with the NUL device as its output
// and error output and this process's standard input, and hands it no other handle: the list
// of handles it inherits names those alone.
std::expected<void, OsError> start_without_other_handles(const std::filesystem::path& program,
                                                         std::wstring line,
                                                         const std::filesystem::path& folder) {
    // Created inheritable so the child can use it as stdout and stderr; the handle list alone
    // limits what is passed.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE null = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    &inheritable, OPEN_EXISTING, 0, nullptr);
    if (null == INVALID_HANDLE_VALUE) return std::unexpected(last_os_error());
    // An inheritable copy of standard input, as the handle itself may not be inheritable.
    HANDLE input = nullptr;
    const HANDLE own_input = GetStdHandle(STD_INPUT_HANDLE);
    // With no standard input, or one that cannot be duplicated, input stays null and only NUL is
    // passed, so the child's stdin is null.
    if (own_input != nullptr && own_input != INVALID_HANDLE_VALUE &&
        !DuplicateHandle(GetCurrentProcess(), own_input, GetCurrentProcess(), &input, 0, TRUE,
                         DUPLICATE_SAME_ACCESS)) {
        input = nullptr;
    }
    HANDLE passed[] = {null, input};
    const DWORD passed_count = input != nullptr ? 2 : 1;

    // This first call only reports the size a one-attribute list needs; its failure is expected.
    SIZE_T size = 0;
    (void)InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> storage(size);
    const auto attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    bool started = false;
    PROCESS_INFORMATION process{};
    if (InitializeProcThreadAttributeList(attributes, 1, 0, &size)) {
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup;
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = input;
        startup.StartupInfo.hStdOutput = null;
        startup.StartupInfo.hStdError = null;
        startup.lpAttributeList = attributes;
        // The handle list names only inheritable handles and applies only with bInheritHandles
        // TRUE; it keeps every other inheritable handle of this process out of the child.
        started =
            UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, passed,
                                      passed_count * sizeof(HANDLE), nullptr, nullptr) &&
            CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                           CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr,
                           folder.empty() ? nullptr : folder.c_str(), &startup.StartupInfo,
                           &process);
        DeleteProcThreadAttributeList(attributes);
    }
    // Taken before the CloseHandle calls, which could overwrite the thread's last error.
    const OsError error = last_os_error();
    CloseHandle(null);
    if (input != nullptr) CloseHandle(input);
    if (!started) return std::unexpected(error);
    // Neither the process nor its thread is waited on; the child runs on, unowned.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return {};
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
    // Truncation shows as a length equal to the buffer size, so the buffer doubles and the call
    // repeats: 260, then 520, and so on.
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
    // A length at or above the buffer size is the size needed rather than a copied path, so it
    // counts as failure.
    if (length == 0 || length >= folder.size()) return std::unexpected(last_os_error());
    folder.resize(length);
    return std::filesystem::path(folder) / wide_from_utf8(name);
}

std::expected<void, OsError> start_hidden_process(const std::filesystem::path& program,
                                                  const std::vector<std::string>& arguments,
                                                  const std::filesystem::path& working_folder) {
    std::wstring line;
    detail::append_argument(line, program.wstring());
    for (const std::string& argument : arguments) {
        detail::append_argument(line, wide_from_utf8(argument));
    }
    return start_without_other_handles(program, std::move(line), working_folder);
}

std::expected<void, OsError> start_command_script(const std::filesystem::path& script) {
    const auto interpreter = system_program_path("cmd.exe");
    if (!interpreter) return std::unexpected(interpreter.error());
    // The script's own folder becomes the working folder.
    return start_without_other_handles(
        *interpreter, detail::command_script_line(*interpreter, script), script.parent_path());
}

std::expected<void, OsError> start_after_this_process(const std::filesystem::path&) {
    return std::unexpected(os_error_from_code(ERROR_CALL_NOT_IMPLEMENTED));
}

}  // namespace kx::platform
