#include "staged_copies.hpp"

#include "kx/platform/staging_files.hpp"

namespace kx {

void remove_earlier_staged_copies(const std::filesystem::path& temporary,
                                  const std::filesystem::path& executable) {
    const auto running_folder = executable.parent_path().filename();
    for (const auto& folder : platform::own_private_folders(temporary, STAGING_FOLDER_PREFIX)) {
        if (folder.filename() != running_folder) (void)platform::remove_private_folder(folder);
    }
}

std::expected<std::filesystem::path, std::string> stage_copy(const std::filesystem::path& temporary,
                                                             std::string_view file_name,
                                                             const std::string& program) {
    const auto folder = platform::create_private_folder(temporary, STAGING_FOLDER_PREFIX);
    if (!folder) return std::unexpected("geçici klasör oluşturulamadı: " + folder.error().text());
    const std::filesystem::path copy = *folder / std::string(file_name);
    if (const auto written = platform::write_new_program_file(copy, program); !written) {
        return std::unexpected("geçici kopya yazılamadı: " + written.error().text());
    }
    return copy;
}

}  // namespace kx
