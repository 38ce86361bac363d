#include <windows.h>

#include "file_lock_handle.hpp"
#include "system_error.hpp"

namespace kx::platform {
namespace {

std::unexpected<LockFailure> closing(HANDLE handle, LockFailure failure) {
    CloseHandle(handle);
    return std::unexpected(std::move(failure));
}

}  // namespace

std::expected<std::intptr_t, LockFailure> take_lock_handle(const std::filesystem::path& path) {
    // Shared access, so that another program that merely opens the file (a backup, a virus
    // scanner) is never taken for a running copy: only the byte lock below says that. No
    // security attributes: the handle is not inheritable. A folder fails to open; a link planted
    // at the name is opened itself, not followed, and refused.
    const HANDLE handle = CreateFileW(
        path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::unexpected(LockFailure{false, last_os_error()});
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return closing(handle, {false, os_error_from_code(ERROR_INVALID_FUNCTION)});
    }
    // One byte past the end of the empty file: a range need not exist to be locked.
    OVERLAPPED at_start{};
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                    &at_start)) {
        const DWORD code = GetLastError();
        return closing(handle, {code == ERROR_LOCK_VIOLATION, os_error_from_code(code)});
    }
    return reinterpret_cast<std::intptr_t>(handle);
}

void release_lock_handle(std::intptr_t handle) noexcept {
    const HANDLE file = reinterpret_cast<HANDLE>(handle);
    // Closing alone also unlocks, but the system may take its time over that.
    OVERLAPPED at_start{};
    UnlockFileEx(file, 0, 1, 0, &at_start);
    CloseHandle(file);
}

}  // namespace kx::platform
