#include <atomic>
#include <string>

#include "durable_write.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"

namespace kx::platform {

namespace {

// A name beside path that nothing else uses: the process id and a count keep writers apart, and
// the exclusive creation refuses the name should something stand there all the same.
std::filesystem::path fresh_name_beside(const std::filesystem::path& path) {
    static std::atomic<unsigned> count{0};
    auto fresh = path;
    fresh += "." + std::to_string(current_process_id()) + "-" + std::to_string(++count) + ".yeni";
    return fresh;
}

// The file is complete and flushed before it takes its name, so a failure at any point leaves
// the earlier file of that name whole; and a rename replaces a link standing at path instead of
// writing into the file it points to.
template <typename Write>
std::expected<void, OsError> write_then_rename(const std::filesystem::path& path, Write write) {
    const auto fresh = fresh_name_beside(path);
    if (auto written = write(fresh); !written) return written;
    auto renamed = rename_file(fresh, path);
    if (!renamed) (void)delete_file(fresh);
    return renamed;
}

}  // namespace

std::expected<void, OsError> write_file(const std::filesystem::path& path, std::string_view bytes) {
    return write_durably(path, Creation::CreateOrTruncate, bytes);
}

std::expected<void, OsError> write_new_file(const std::filesystem::path& path,
                                            std::string_view bytes) {
    return write_then_rename(path, [bytes](const std::filesystem::path& fresh) {
        return write_durably(fresh, Creation::Exclusive, bytes);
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

}  // namespace kx::platform
