#include <windows.h>
// These need the types windows.h defines.
#include <aclapi.h>
#include <bcrypt.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "kx/platform/staging_files.hpp"
#include "system_error.hpp"

namespace kx::platform {

namespace {

struct HandleCloser {
    void operator()(HANDLE handle) const {
        if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};
// INVALID_HANDLE_VALUE when the open failed (GetLastError tells why).
using OwnedHandle = std::unique_ptr<void, HandleCloser>;

// The file or folder at path itself: a junction or link there is opened, not what it points to.
HANDLE open_itself(const std::filesystem::path& path, DWORD access, DWORD share) {
    return CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

bool is_plain_folder(HANDLE handle) {
    FILE_BASIC_INFO info{};
    return GetFileInformationByHandleEx(handle, FileBasicInfo, &info, sizeof info) &&
           (info.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (info.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// One piece of information about this process's account, as its token holds it.
template <typename Info>
std::optional<std::vector<unsigned char>> token_information(TOKEN_INFORMATION_CLASS kind) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return std::nullopt;
    const OwnedHandle owned(token);
    DWORD size = 0;
    (void)GetTokenInformation(token, kind, nullptr, 0, &size);
    if (size < sizeof(Info)) return std::nullopt;
    std::vector<unsigned char> buffer(size);
    if (!GetTokenInformation(token, kind, buffer.data(), size, &size)) return std::nullopt;
    return buffer;
}

// The folder's owner is this user, or the owner the system gives what this process creates
// (for an administrator's elevated process, the administrators' group).
bool owned_by_this_user(HANDLE object) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(object, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                        nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
        return false;
    }
    bool owned = false;
    if (owner != nullptr) {
        const auto user = token_information<TOKEN_USER>(TokenUser);
        const auto creator = token_information<TOKEN_OWNER>(TokenOwner);
        owned = (user &&
                 EqualSid(owner, reinterpret_cast<const TOKEN_USER*>(user->data())->User.Sid)) ||
                (creator &&
                 EqualSid(owner, reinterpret_cast<const TOKEN_OWNER*>(creator->data())->Owner));
    }
    LocalFree(descriptor);
    return owned;
}

struct FolderEntry {
    std::wstring name;
    DWORD attributes = 0;
};

// The entries of the open folder, "." and ".." left out.
std::expected<std::vector<FolderEntry>, OsError> folder_entries(HANDLE folder) {
    std::vector<FolderEntry> entries;
    // The entries' records are aligned to 8 bytes within the buffer.
    std::vector<std::uint64_t> buffer(8 * 1024);
    FILE_INFO_BY_HANDLE_CLASS kind = FileIdBothDirectoryRestartInfo;
    while (GetFileInformationByHandleEx(folder, kind, buffer.data(),
                                        static_cast<DWORD>(buffer.size() * sizeof buffer[0]))) {
        kind = FileIdBothDirectoryInfo;
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
        for (;;) {
            const auto* info = reinterpret_cast<const FILE_ID_BOTH_DIR_INFO*>(bytes);
            const std::wstring name(info->FileName, info->FileNameLength / sizeof(wchar_t));
            if (name != L"." && name != L"..") entries.push_back({name, info->FileAttributes});
            if (info->NextEntryOffset == 0) break;
            bytes += info->NextEntryOffset;
        }
    }
    if (GetLastError() != ERROR_NO_MORE_FILES) return std::unexpected(last_os_error());
    return entries;
}

using NtCreateFileFunction = NTSTATUS(NTAPI*)(PHANDLE, ACCESS_MASK, POBJECT_ATTRIBUTES,
                                              PIO_STATUS_BLOCK, PLARGE_INTEGER, ULONG, ULONG, ULONG,
                                              ULONG, PVOID, ULONG);
using NtStatusToErrorFunction = ULONG(NTAPI*)(NTSTATUS);

// Removes the entry of the open folder: a file, or a link or junction itself (never what it
// points to). A folder inside is refused, as on Linux.
std::expected<void, OsError> remove_entry(HANDLE folder, const FolderEntry& entry) {
    // The system's own library is always loaded; naming it on the import list is not needed.
    const HMODULE system = GetModuleHandleW(L"ntdll.dll");
    const auto create = reinterpret_cast<NtCreateFileFunction>(
        reinterpret_cast<void*>(GetProcAddress(system, "NtCreateFile")));
    const auto to_error = reinterpret_cast<NtStatusToErrorFunction>(
        reinterpret_cast<void*>(GetProcAddress(system, "RtlNtStatusToDosError")));
    if (create == nullptr || to_error == nullptr) {
        return std::unexpected(os_error_from_code(ERROR_PROC_NOT_FOUND));
    }
    const bool link = (entry.attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if ((entry.attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 && !link) {
        return std::unexpected(os_error_from_code(ERROR_DIR_NOT_EMPTY));
    }
    std::wstring name = entry.name;
    UNICODE_STRING relative{static_cast<USHORT>(name.size() * sizeof(wchar_t)),
                            static_cast<USHORT>(name.size() * sizeof(wchar_t)), name.data()};
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &relative, OBJ_CASE_INSENSITIVE, folder, nullptr);
    IO_STATUS_BLOCK io{};
    HANDLE opened = nullptr;
    constexpr ULONG kOpenExisting = 1;          // FILE_OPEN
    constexpr ULONG kSynchronous = 0x00000020;  // FILE_SYNCHRONOUS_IO_NONALERT
    constexpr ULONG kNotAFolder = 0x00000040;   // FILE_NON_DIRECTORY_FILE
    const NTSTATUS status =
        create(&opened, DELETE | SYNCHRONIZE, &attributes, &io, nullptr, 0,
               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, kOpenExisting,
               kSynchronous | FILE_OPEN_REPARSE_POINT | (link ? 0 : kNotAFolder), nullptr, 0);
    if (status < 0) return std::unexpected(os_error_from_code(to_error(status)));
    const OwnedHandle owned(opened);
    FILE_DISPOSITION_INFO dispose{TRUE};
    if (!SetFileInformationByHandle(opened, FileDispositionInfo, &dispose, sizeof dispose)) {
        return std::unexpected(last_os_error());
    }
    return {};
}

}  // namespace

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
        // A junction or a folder link is no folder of ours, whatever it points to; a folder
        // that another account made there (an administrator, a service) is not ours either.
        const DWORD attributes = entry.dwFileAttributes;
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
            (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
            continue;
        }
        const std::filesystem::path folder = parent / entry.cFileName;
        const OwnedHandle opened(open_itself(
            folder, READ_CONTROL, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE));
        if (opened.get() != INVALID_HANDLE_VALUE && is_plain_folder(opened.get()) &&
            owned_by_this_user(opened.get())) {
            folders.push_back(folder);
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return folders;
}

std::expected<void, OsError> remove_private_folder(const std::filesystem::path& folder) {
    // Opened itself, never through a junction, and held without sharing the right to delete, so
    // that it cannot be renamed or replaced until its files are gone; each file is then opened
    // by its name within this very folder.
    const OwnedHandle opened(open_itself(folder,
                                         DELETE | READ_CONTROL | FILE_LIST_DIRECTORY | SYNCHRONIZE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE));
    const HANDLE handle = opened.get();
    if (handle == INVALID_HANDLE_VALUE) return std::unexpected(last_os_error());
    if (!is_plain_folder(handle)) return std::unexpected(os_error_from_code(ERROR_DIRECTORY));
    if (!owned_by_this_user(handle))
        return std::unexpected(os_error_from_code(ERROR_ACCESS_DENIED));
    const auto entries = folder_entries(handle);
    if (!entries) return std::unexpected(entries.error());
    std::optional<OsError> failure;
    for (const FolderEntry& entry : *entries) {
        if (auto removed = remove_entry(handle, entry); !removed && !failure) {
            failure = removed.error();
        }
    }
    if (failure) return std::unexpected(*failure);
    FILE_DISPOSITION_INFO dispose{TRUE};
    if (!SetFileInformationByHandle(handle, FileDispositionInfo, &dispose, sizeof dispose)) {
        return std::unexpected(last_os_error());
    }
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
