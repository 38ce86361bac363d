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

bool put_new_executable_in_place(const std::string& program, const std::filesystem::path& folder,
                                 std::string_view running_name) {
    const std::filesystem::path target = folder / std::string(running_name);
    const std::filesystem::path temporary =
        folder / (".kx-yeni-" + std::to_string(platform::current_process_id()));
    (void)platform::delete_file(temporary);  // left by an earlier process of the same id
    if (!platform::write_new_program_file(temporary, program)) {
        (void)platform::delete_file(temporary);
        return false;
    }
    if (!platform::rename_file(temporary, target)) {
        (void)platform::delete_file(temporary);
        return false;
    }
    (void)platform::sync_folder(folder);
    return platform::start_after_this_process(target).has_value();
}

}  // namespace kx
