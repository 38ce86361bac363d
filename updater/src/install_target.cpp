#include "install_target.hpp"

#include "executable_name.hpp"
#include "staged_copies.hpp"

namespace kx {

std::expected<InstallTarget, std::string> install_target(const std::filesystem::path& executable,
                                                         const std::filesystem::path& temporary) {
    if (auto record = read_staged_copy_record(executable, temporary)) {
        return std::move(record->target);
    }
    if (!executable.has_parent_path()) {
        return std::unexpected(std::string("programın klasörü bulunamadı"));
    }
    const std::string refused = "programın dosya adı güncellemeye uygun değil";
    if (!executable.has_filename()) return std::unexpected(refused);
    std::string name;
    try {
        const std::u8string utf8 = executable.filename().u8string();
        name.assign(utf8.begin(), utf8.end());
    } catch (const std::exception&) {
        return std::unexpected(refused);  // not convertible, so certainly not plain ASCII
    }
    if (!is_updatable_program_name(name)) return std::unexpected(refused);
    return InstallTarget{executable.parent_path(), std::move(name)};
}

}  // namespace kx
