#include <cstdint>
#include <string>
#include <string_view>

#include "kx/updater/update_install.hpp"

namespace kx {

std::string format_update_script(std::uint32_t pid, std::string_view exe_name,
                                 std::string_view system_folder) {
    const std::string log = R"(>>"%TEMP%\kx-guncelle.log")";
    const std::string name(exe_name);
    const std::string system(system_folder);
    const std::string lines[] = {
        "@echo off",
        log + " echo === GUNCELLEME BASLADI ===",
        "\"" + system + "\\ping.exe\" -n 3 127.0.0.1 >nul",
        "\"" + system + "\\taskkill.exe\" /PID " + std::to_string(pid) + " >nul 2>&1",
        log + " echo UYGULAMA_KAPATILDI",
        R"(move /Y "%~dp0kx-yeni.exe" "%~dp0)" + name + "\" " + log + " 2>&1",
        log + " echo MOVE_ERRORLEVEL=%errorlevel%",
        R"(start "" "%~dp0)" + name + "\"",
        log + " echo YENIDEN_BASLATILDI",
        R"(del "%~f0" & exit /b)",
    };
    std::string script;
    for (const std::string& line : lines) script += line + "\r\n";
    return script;
}

}  // namespace kx
