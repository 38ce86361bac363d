#include <algorithm>
#include <string>

#include "executable_name.hpp"
#include "install_steps.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"
#include "kx/platform/staging_files.hpp"
#include "kx/updater/update_install.hpp"

namespace kx {
namespace {

// The system folder goes into the script, so it may hold nothing the interpreter expands or
// treats as syntax (a percent sign, a quote, an ampersand ...).
bool is_plain_folder(std::string_view folder) {
    return !folder.empty() && std::all_of(folder.begin(), folder.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ' ' || c == ':' || c == '\\' || c == '.' || c == '_' || c == '-';
    });
}

}  // namespace

std::string_view required_executable_suffix() {
    return ".exe";
}

std::string_view staged_copy_name() {
    return "kx-yeni.exe";
}

bool is_update_candidate(std::string_view entry_name, std::string_view) {
    return ends_with_ascii_ci(entry_name, ".exe");
}

bool put_new_executable_in_place(const std::string& program, const std::filesystem::path& folder,
                                 std::string_view running_name) {
    const auto interpreter = platform::system_program_path("cmd.exe");
    if (!interpreter) return false;
    const std::string system_folder = interpreter->parent_path().string();
    if (!is_plain_folder(system_folder)) return false;

    const std::filesystem::path new_executable = folder / "kx-yeni.exe";
    const std::filesystem::path script = folder / "kx-guncelle.cmd";
    // Written afresh from the verified bytes, never copied from the staged file.
    (void)platform::delete_file(new_executable);
    if (!platform::write_new_program_file(new_executable, program)) return false;
    const std::string text =
        format_update_script(platform::current_process_id(), running_name, system_folder);
    if (!platform::write_file(script, text)) {
        (void)platform::delete_file(new_executable);
        return false;
    }
    // The interpreter by its full path, without AutoRun commands (/D), in the script's folder,
    // with nothing on its command line that came from outside.
    if (!platform::start_hidden_process(*interpreter, {"/D", "/C", "kx-guncelle.cmd"}, folder)) {
        (void)platform::delete_file(new_executable);
        (void)platform::delete_file(script);
        return false;
    }
    return true;
}

}  // namespace kx
