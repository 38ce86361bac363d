#include <algorithm>
#include <string>
#include <utility>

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

// The folder of the system's own tools, as the update script names it.
std::expected<std::string, std::string> script_system_folder() {
    const auto interpreter = platform::system_program_path("cmd.exe");
    if (!interpreter) {
        return std::unexpected("komut yorumlayıcısı bulunamadı: " + interpreter.error().text());
    }
    std::string folder = interpreter->parent_path().string();
    if (!is_plain_folder(folder)) {
        return std::unexpected(std::string("sistem klasörünün adı güncelleme betiğine yazılamaz"));
    }
    return folder;
}

// The file name this process runs from, which the update script looks for beside its id: the
// program's own name, or the staged copy's.
std::expected<std::string, std::string> running_image_name() {
    const auto executable = platform::running_executable_path();
    if (!executable)
        return std::unexpected("programın yolu okunamadı: " + executable.error().text());
    auto name = utf8_text_of(executable->filename());
    if (!name || !is_safe_executable_name(*name, required_executable_suffix())) {
        return std::unexpected(std::string("programın dosya adı güncelleme betiğine yazılamaz"));
    }
    return std::move(*name);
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

std::optional<std::string> install_folder_problem(const std::filesystem::path& folder) {
    // The interpreter runs nothing from a network path (it falls back to the system folder)
    // and expands "%" on its command line even inside quotes.
    const std::wstring text = folder.wstring();
    const bool on_drive =
        text.size() >= 3 && text[1] == L':' && text[2] == L'\\' &&
        ((text[0] >= L'A' && text[0] <= L'Z') || (text[0] >= L'a' && text[0] <= L'z'));
    if (!on_drive) {
        return "komut yorumlayıcısı güncelleme betiğini ağ klasöründen ya da sürücü harfi "
               "olmayan bir yoldan çalıştıramaz";
    }
    if (text.find(L'%') != std::wstring::npos) {
        return "komut yorumlayıcısı güncelleme betiğini adında % olan bir klasörden "
               "çalıştıramaz";
    }
    if (auto system_folder = script_system_folder(); !system_folder) {
        return std::move(system_folder.error());
    }
    return std::nullopt;
}

std::expected<void, std::string> put_new_executable_in_place(const std::string& program,
                                                             const std::filesystem::path& folder,
                                                             std::string_view running_name) {
    const auto system_folder = script_system_folder();
    if (!system_folder) return std::unexpected(system_folder.error());
    const auto image_name = running_image_name();
    if (!image_name) return std::unexpected(image_name.error());

    const std::filesystem::path new_executable = folder / "kx-yeni.exe";
    const std::filesystem::path script = folder / "kx-guncelle.cmd";
    // Written afresh from the verified bytes, never copied from the staged file.
    (void)platform::delete_file(new_executable);
    if (const auto written = platform::write_new_program_file(new_executable, program); !written) {
        return std::unexpected("kx-yeni.exe yazılamadı: " + written.error().text());
    }
    const std::string text = format_update_script(platform::current_process_id(), *image_name,
                                                  running_name, *system_folder);
    if (const auto written = platform::write_file(script, text); !written) {
        (void)platform::delete_file(new_executable);
        return std::unexpected("güncelleme betiği yazılamadı: " + written.error().text());
    }
    if (const auto started = platform::start_command_script(script); !started) {
        (void)platform::delete_file(new_executable);
        (void)platform::delete_file(script);
        return std::unexpected("güncelleme betiği başlatılamadı: " + started.error().text());
    }
    return {};
}

}  // namespace kx
