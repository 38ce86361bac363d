// Linux has neither ".exe" names nor the command interpreter's script: the new program is the
// archive's top-level entry named exactly like the running executable, written beside it under
// a temporary name, renamed over it in one step and started once this process has ended.
#include <string>

#include "install_steps.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"
#include "kx/platform/staging_files.hpp"

namespace kx {

std::string_view required_executable_suffix() {
    return "";
}

std::string_view staged_copy_name() {
    return "kx-yeni";
}

bool is_update_candidate(std::string_view entry_name, std::string_view running_name) {
    return entry_name == running_name;
}

std::optional<std::string> install_folder_problem(const std::filesystem::path&) {
    return std::nullopt;  // any folder the program can write to will do
}

std::expected<void, std::string> put_new_executable_in_place(const std::string& program,
                                                             const std::filesystem::path& folder,
                                                             std::string_view running_name) {
    const std::filesystem::path target = folder / std::string(running_name);
    const std::filesystem::path temporary =
        folder / (".kx-yeni-" + std::to_string(platform::current_process_id()));
    (void)platform::delete_file(temporary);  // left by an earlier process of the same id
    if (const auto written = platform::write_new_program_file(temporary, program); !written) {
        (void)platform::delete_file(temporary);
        return std::unexpected("yeni program yazılamadı: " + written.error().text());
    }
    if (const auto renamed = platform::rename_file(temporary, target); !renamed) {
        (void)platform::delete_file(temporary);
        return std::unexpected("yeni program yerine konamadı: " + renamed.error().text());
    }
    (void)platform::sync_folder(folder);
    if (const auto arranged = platform::start_after_this_process(target); !arranged) {
        return std::unexpected("yeni programın başlatılması ayarlanamadı: " +
                               arranged.error().text());
    }
    return {};
}

}  // namespace kx
