#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "create_one_folder.hpp"
#include "durable_write.hpp"
#include "kx/platform/files.hpp"
#include "system_error.hpp"

namespace kx::platform {

namespace {

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Owns one file handle; closing errors are the caller's to check through close().
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    Handle& operator=(Handle&&) = delete;
    ~Handle() {
        if (valid()) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    std::expected<void, OsError> close() {
        const HANDLE handle = std::exchange(handle_, INVALID_HANDLE_VALUE);
        if (!CloseHandle(handle)) return std::unexpected(last_os_error());
        return {};
    }

private:
    HANDLE handle_;
};

Handle open_handle(const std::filesystem::path& path, DWORD access, DWORD share, DWORD disposition,
                   DWORD flags) {
    return Handle(CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr));
}

std::expected<void, OsError> write_all(HANDLE handle, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) {
            return std::unexpected(last_os_error());
        }
        bytes.remove_prefix(written);
    }
    return {};
}

// Reads until end of file, handing each chunk to sink, which may stop the loop with an error.
template <typename Sink>
std::expected<void, OsError> read_chunks(HANDLE handle, Sink sink) {
    char buffer[64 * 1024];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(handle, buffer, sizeof buffer, &n, nullptr)) {
            return std::unexpected(last_os_error());
        }
        if (n == 0) return {};
        auto taken = sink(std::string_view(buffer, n));
        if (!taken) return taken;
    }
}

// A folder cannot be opened this way (access denied); a pipe or a device opens, and is refused
// before a read could wait on its other end.
std::expected<Handle, OsError> open_for_reading(const std::filesystem::path& path) {
    Handle handle =
        open_handle(path, GENERIC_READ, SHARE_ALL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (!handle.valid()) return std::unexpected(last_os_error());
    if (GetFileType(handle.get()) != FILE_TYPE_DISK) {
        return std::unexpected(os_error_from_code(ERROR_INVALID_FUNCTION));
    }
    return handle;
}

// Writes the bytes produced by fill into the open file, then flushes and closes it.
template <typename Fill>
std::expected<void, OsError> fill_and_flush(Handle handle, Fill fill) {
    if (auto filled = fill(handle.get()); !filled) return filled;
    if (!FlushFileBuffers(handle.get())) return std::unexpected(last_os_error());
    return handle.close();
}

// Writes the file at path through fill. A file made exclusively never takes the place of
// anything: deleting what stands at a name is not safe everywhere (Wine shows a link made on its
// Unix side as the file it points to, and deleting it deletes that file).
template <typename Fill>
std::expected<void, OsError> write_filled(const std::filesystem::path& path, Creation creation,
                                          Fill fill) {
    if (creation == Creation::CreateOrTruncate) {
        Handle handle = open_handle(path, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
        if (!handle.valid()) return std::unexpected(last_os_error());
        return fill_and_flush(std::move(handle), fill);
    }
    Handle handle = open_handle(path, GENERIC_WRITE, 0, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT);
    if (!handle.valid()) return std::unexpected(last_os_error());
    auto written = fill_and_flush(std::move(handle), fill);
    if (!written) (void)DeleteFileW(path.c_str());
    return written;
}

// \\?\C:\... and \\?\UNC\server\share\... as the plain paths they stand for.
std::filesystem::path without_long_path_prefix(const std::wstring& path) {
    if (path.starts_with(LR"(\\?\UNC\)")) return LR"(\\)" + path.substr(8);
    if (path.starts_with(LR"(\\?\)")) return path.substr(4);
    return path;
}

// What lies at path, links followed: its attributes, and whether it is a file on a disk (not a
// pipe or a device).
struct Examined {
    DWORD attributes;
    bool on_disk;
};

std::expected<Examined, OsError> examine(const std::filesystem::path& path) {
    // Backup semantics let the handle open folders too; links are followed by default.
    Handle handle = open_handle(path, FILE_READ_ATTRIBUTES, SHARE_ALL, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS);
    if (!handle.valid()) return std::unexpected(last_os_error());
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle.get(), &info)) return std::unexpected(last_os_error());
    return Examined{info.dwFileAttributes, GetFileType(handle.get()) == FILE_TYPE_DISK};
}

}  // namespace

std::expected<FileKind, OsError> file_kind(const std::filesystem::path& path) {
    const auto examined = examine(path);
    if (!examined) return std::unexpected(examined.error());
    if (examined->attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::Folder;
    if (examined->on_disk) return FileKind::File;
    return FileKind::Other;
}

std::expected<std::filesystem::path, OsError> final_link_target(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        OsError error = last_os_error();
        if (error.not_found) return path;
        return std::unexpected(std::move(error));
    }
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
    // Opened without FILE_FLAG_OPEN_REPARSE_POINT, the handle is that of the final target.
    Handle handle = open_handle(path, 0, SHARE_ALL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
    if (!handle.valid()) return std::unexpected(last_os_error());
    std::wstring final_path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFinalPathNameByHandleW(handle.get(), final_path.data(),
                                      static_cast<DWORD>(final_path.size()), VOLUME_NAME_DOS);
        if (length == 0) return std::unexpected(last_os_error());
        if (length < final_path.size()) {
            final_path.resize(length);
            return without_long_path_prefix(final_path);
        }
        final_path.resize(length);  // the size needed, terminating zero included
    }
}

std::expected<bool, OsError> is_read_only(const std::filesystem::path& path) {
    const auto examined = examine(path);
    if (!examined) return std::unexpected(examined.error());
    // On a folder the attribute means nothing of the kind (Explorer marks customised folders).
    if ((examined->attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 || !examined->on_disk) return false;
    if ((examined->attributes & FILE_ATTRIBUTE_READONLY) != 0) return true;
    // An access-control list that refuses this process the writing shows only when it asks:
    // the file is opened for writing its data, and closed again untouched. Another program that
    // holds it open without sharing it (a sharing violation) says nothing about the rights.
    const Handle probe =
        open_handle(path, FILE_WRITE_DATA, SHARE_ALL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    return !probe.valid() && GetLastError() == ERROR_ACCESS_DENIED;
}

std::expected<std::string, OsError> read_file(const std::filesystem::path& path) {
    return read_file_capped(path, SIZE_MAX);
}

std::expected<std::string, OsError> read_file_capped(const std::filesystem::path& path,
                                                     std::size_t max_bytes) {
    auto handle = open_for_reading(path);
    if (!handle) return std::unexpected(handle.error());
    // A file already too large is refused before a byte of it is read; the cap in the loop
    // still holds for one that grows meanwhile.
    LARGE_INTEGER size;
    std::string content;
    if (GetFileSizeEx(handle->get(), &size)) {
        if (static_cast<std::uint64_t>(size.QuadPart) > static_cast<std::uint64_t>(max_bytes)) {
            return std::unexpected(os_error_from_code(ERROR_FILE_TOO_LARGE));
        }
        // Read into place: grown chunk by chunk, a large file was copied several times over.
        content.reserve(static_cast<std::size_t>(size.QuadPart));
    }
    auto read = read_chunks(handle->get(), [&content, max_bytes](std::string_view chunk) {
        if (chunk.size() > max_bytes - content.size()) {
            return std::expected<void, OsError>(
                std::unexpected(os_error_from_code(ERROR_FILE_TOO_LARGE)));
        }
        content.append(chunk);
        return std::expected<void, OsError>{};
    });
    if (!read) return std::unexpected(read.error());
    return content;
}

MappedFile::~MappedFile() {
    if (size_ > 0) UnmapViewOfFile(data_);
}

std::expected<MappedFile, OsError> map_file(const std::filesystem::path& path) {
    auto handle = open_for_reading(path);
    if (!handle) return std::unexpected(handle.error());
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle->get(), &size)) return std::unexpected(last_os_error());
    if (size.QuadPart == 0) return MappedFile();
    // The view keeps the mapping and the file open; their handles can go at once.
    const HANDLE raw_mapping =
        CreateFileMappingW(handle->get(), nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (raw_mapping == nullptr) return std::unexpected(last_os_error());
    const Handle mapping(raw_mapping);
    const void* data = MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    if (data == nullptr) return std::unexpected(last_os_error());
    return MappedFile(static_cast<const char*>(data), static_cast<std::size_t>(size.QuadPart));
}

// A new file takes the permissions Windows gives every new file in its folder (the folder's
// inherited access-control list), so permissions_of has nothing to add.
std::expected<void, OsError> write_durably(const std::filesystem::path& path, Creation creation,
                                           std::string_view bytes, const std::filesystem::path&) {
    return write_filled(path, creation,
                        [bytes](HANDLE handle) { return write_all(handle, bytes); });
}

std::expected<void, OsError> copy_durably(const std::filesystem::path& from,
                                          const std::filesystem::path& to, Creation creation) {
    auto source = open_for_reading(from);
    if (!source) return std::unexpected(source.error());
    return write_filled(to, creation, [&source](HANDLE handle) {
        return read_chunks(source->get(),
                           [handle](std::string_view chunk) { return write_all(handle, chunk); });
    });
}

std::expected<void, OsError> rename_file(const std::filesystem::path& from,
                                         const std::filesystem::path& to) {
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return std::unexpected(last_os_error());
    }
    return {};
}

std::expected<void, OsError> delete_file(const std::filesystem::path& path) {
    if (!DeleteFileW(path.c_str())) return std::unexpected(last_os_error());
    return {};
}

std::expected<void, OsError> create_one_folder(const std::filesystem::path& path) {
    if (!CreateDirectoryW(path.c_str(), nullptr)) return std::unexpected(last_os_error());
    return {};
}

std::expected<void, OsError> sync_folder(const std::filesystem::path&) {
    return {};
}

}  // namespace kx::platform
