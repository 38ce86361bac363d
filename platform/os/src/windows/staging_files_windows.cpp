#include <windows.h>
// bcrypt.h needs the types windows.h defines.
#include <bcrypt.h>

#include <algorithm>
#include <optional>
#include <string>

#include "kx/platform/staging_files.hpp"
#include "system_error.hpp"

namespace kx::platform {

std::expected<std::filesystem::path, OsError> temporary_folder() {
    std::wstring buffer(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length == 0) return std::unexpected(last_os_error());
    if (length >= buffer.size()) {
        buffer.resize(length + 1);
        const DWORD again = GetTempPathW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (again == 0 || again >= buffer.size()) return std::unexpected(last_os_error());
        buffer.resize(again);
    } else {
        buffer.resize(length);
    }
    return std::filesystem::path(buffer);
}

std::expected<std::filesystem::path, OsError> create_private_folder(
    const std::filesystem::path& parent, std::string_view prefix) {
    constexpr wchar_t digits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[12];
        if (!BCRYPT_SUCCESS(
                BCryptGenRandom(nullptr, random, sizeof random, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
            return std::unexpected(os_error_from_code(ERROR_GEN_FAILURE));
        }
        std::wstring name(prefix.begin(), prefix.end());
        for (unsigned char byte : random) name += digits[byte % 36];
        const std::filesystem::path folder = parent / name;
        // CreateDirectoryW fails on an existing folder, so the folder is always a new one.
        if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS) return std::unexpected(last_os_error());
    }
    return std::unexpected(os_error_from_code(ERROR_ALREADY_EXISTS));
}

std::vector<std::filesystem::path> own_private_folders(const std::filesystem::path& parent,
                                                       std::string_view prefix) {
    std::vector<std::filesystem::path> folders;
    const std::wstring pattern =
        (parent / (std::wstring(prefix.begin(), prefix.end()) + L"*")).wstring();
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return folders;
    do {
        // A junction or a folder link is no folder of ours, whatever it points to.
        const DWORD attributes = entry.dwFileAttributes;
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            folders.push_back(parent / entry.cFileName);
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return folders;
}

std::expected<void, OsError> remove_private_folder(const std::filesystem::path& folder) {
    std::optional<OsError> failure;
    WIN32_FIND_DATAW entry{};
    const HANDLE search = FindFirstFileW((folder / L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) return std::unexpected(last_os_error());
    do {
        const std::wstring_view name = entry.cFileName;
        if (name == L"." || name == L"..") continue;
        // DeleteFileW refuses a folder and removes a link itself, not its target.
        if (!DeleteFileW((folder / entry.cFileName).c_str()) && !failure) {
            failure = last_os_error();
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    if (failure) return std::unexpected(*failure);
    if (!RemoveDirectoryW(folder.c_str())) return std::unexpected(last_os_error());
    return {};
}

std::expected<void, OsError> write_new_program_file(const std::filesystem::path& path,
                                                    std::string_view bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::unexpected(last_os_error());
    bool ok = true;
    while (ok && !bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
        DWORD written = 0;
        ok = WriteFile(file, bytes.data(), chunk, &written, nullptr);
        bytes.remove_prefix(written);
    }
    ok = ok && FlushFileBuffers(file);
    const OsError error = last_os_error();
    if (!CloseHandle(file) && ok) return std::unexpected(last_os_error());
    if (!ok) return std::unexpected(error);
    return {};
}

}  // namespace kx::platform
