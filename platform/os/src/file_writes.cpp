#include "durable_write.hpp"
#include "kx/platform/files.hpp"

namespace kx::platform {

std::expected<void, OsError> write_file(const std::filesystem::path& path, std::string_view bytes) {
    return write_durably(path, Creation::CreateOrTruncate, bytes);
}

std::expected<void, OsError> write_new_file(const std::filesystem::path& path,
                                            std::string_view bytes) {
    return write_durably(path, Creation::Anew, bytes);
}

std::expected<void, OsError> copy_file(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
    return copy_durably(from, to, Creation::CreateOrTruncate);
}

std::expected<void, OsError> copy_to_new_file(const std::filesystem::path& from,
                                              const std::filesystem::path& to) {
    return copy_durably(from, to, Creation::Anew);
}

}  // namespace kx::platform
