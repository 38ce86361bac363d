#include <atomic>
#include <set>
#include <string>

#include "durable_write.hpp"
#include "fresh_names.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"

namespace kx::platform {

namespace {

using NameText = std::filesystem::path::string_type;

std::atomic<std::uint32_t> fresh_count{1};

// A killed process leaves its fresh file behind, and a later one may run under the same id and
// count from the start again: a name already taken is passed over for the next. The bound only
// keeps a file system that calls every name taken from holding the program for ever.
constexpr int MAX_FRESH_NAMES_TRIED = 1000;

// The file is complete and flushed before it takes its name, so a failure at any point leaves
// the earlier file of that name whole; and a rename replaces a link standing at path instead of
// writing into the file it points to.
template <typename Write>
std::expected<void, OsError> write_then_rename(const std::filesystem::path& path, Write write) {
    for (int tried = 1;; ++tried) {
        const auto fresh = fresh_name(path, fresh_count++);
        auto written = write(fresh);
        if (!written && written.error().already_exists && tried < MAX_FRESH_NAMES_TRIED) continue;
        if (!written) return written;
        auto renamed = rename_file(fresh, path);
        if (!renamed) (void)delete_file(fresh);
        return renamed;
    }
}

// Whether name is "<base>.<digits>-<digits>.yeni", compared in the system's own characters.
bool is_fresh_name_of(const NameText& name, const NameText& base) {
    using Char = NameText::value_type;
    if (!name.starts_with(base)) return false;
    std::size_t at = base.size();
    const auto take = [&](const char* expected) {
        for (; *expected != '\0'; ++expected, ++at) {
            if (at == name.size() || name[at] != static_cast<Char>(*expected)) return false;
        }
        return true;
    };
    const auto take_digits = [&] {
        const std::size_t start = at;
        while (at < name.size() && name[at] >= Char('0') && name[at] <= Char('9')) ++at;
        return at > start;
    };
    return take(".") && take_digits() && take("-") && take_digits() && take(".yeni") &&
           at == name.size();
}

}  // namespace

std::filesystem::path fresh_name(const std::filesystem::path& path, std::uint32_t count) {
    auto fresh = path;
    fresh += "." + std::to_string(current_process_id()) + "-" + std::to_string(count) + ".yeni";
    return fresh;
}

std::uint32_t next_fresh_count() {
    return fresh_count.load();
}

std::expected<void, OsError> write_file(const std::filesystem::path& path, std::string_view bytes) {
    return write_durably(path, Creation::CreateOrTruncate, bytes, {});
}

std::expected<void, OsError> write_new_file(const std::filesystem::path& path,
                                            std::string_view bytes) {
    return write_new_file(path, bytes, path);
}

std::expected<void, OsError> write_new_file(const std::filesystem::path& path,
                                            std::string_view bytes,
                                            const std::filesystem::path& permissions_of) {
    return write_then_rename(path, [&](const std::filesystem::path& fresh) {
        return write_durably(fresh, Creation::Exclusive, bytes, permissions_of);
    });
}

std::expected<void, OsError> copy_file(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
    return copy_durably(from, to, Creation::CreateOrTruncate);
}

std::expected<void, OsError> copy_to_new_file(const std::filesystem::path& from,
                                              const std::filesystem::path& to) {
    return write_then_rename(to, [&from](const std::filesystem::path& fresh) {
        return copy_durably(from, fresh, Creation::Exclusive);
    });
}

void remove_fresh_leftovers(std::span<const std::filesystem::path> paths) {
    std::set<std::filesystem::path> folders;
    for (const auto& path : paths) folders.insert(path.parent_path());
    for (const auto& folder : folders) {
        std::error_code failed;
        std::filesystem::directory_iterator entry(folder.empty() ? "." : folder, failed);
        for (; !failed && entry != std::filesystem::directory_iterator(); entry.increment(failed)) {
            const NameText name = entry->path().filename().native();
            for (const auto& path : paths) {
                if (path.parent_path() == folder &&
                    is_fresh_name_of(name, path.filename().native())) {
                    // A folder is refused here, and a link goes itself, not what it points to.
                    (void)delete_file(entry->path());
                    break;
                }
            }
        }
    }
}

}  // namespace kx::platform
