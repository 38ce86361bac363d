/*
 * Decides which program an install replaces. A staged copy's record wins; otherwise the target is
 * the executable's own folder and its checked file name.
 */
#include "install_target.hpp"

#include "executable_name.hpp"
#include "staged_copies.hpp"

namespace kx {

std::expected<InstallTarget, std::string> install_target(const std::filesystem::path& executable,
                                                         const std::filesystem::path& temporary) {
    // A staged copy updates the program its record names. So the copy itself, which bears the
    // staged name, is never put through the name rule that would refuse it.
    if (auto record = read_staged_copy_record(executable, temporary)) {
        return std::move(record->target);
    }
    if (!executable.has_parent_path()) {
        return std::unexpected(std::string("programın klasörü bulunamadı"));
    }
    auto name = utf8_text_of(executable.filename());
    if (!name || !is_updatable_program_name(*name)) {
        return std::unexpected(std::string("programın dosya adı güncellemeye uygun değil"));
    }
    return InstallTarget{executable.parent_path(), std::move(*name)};
}

}  // namespace kx
