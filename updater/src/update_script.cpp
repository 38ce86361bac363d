#include <cstdint>
#include <string>
#include <string_view>

#include "kx/updater/update_install.hpp"

namespace kx {
namespace {

// The script's bounds. The interpreter has no clock with seconds everywhere (Wine's %TIME%
// shows minutes), so both are counted: rounds of a look at the process list and a pause of a
// second while it waits for the program to end, and tries of the move, a second apart, after
// that. A round takes its second and the time the system needs to start tasklist and find
// through a pipe, about 1.3 s in all (Wine on a loaded machine: 1.3 s to 3.7 s), so 25 rounds
// make the program's half minute to end.
constexpr int END_WAIT_ROUNDS = 25;
constexpr int MOVE_ATTEMPTS = 10;

constexpr std::string_view LOG = R"(>>"%TEMP%\kx-guncelle.log")";

std::string log_line(std::string_view text) {
    return std::string(LOG) + " echo " + std::string(text);
}

}  // namespace

std::string format_update_script(std::uint32_t pid, std::string_view image_name,
                                 std::string_view exe_name, std::string_view system_folder) {
    const auto tool = [&](std::string_view name) {
        return "\"" + std::string(system_folder) + "\\" + std::string(name) + "\"";
    };
    const std::string id = std::to_string(pid);
    const std::string program = R"("%~dp0)" + std::string(exe_name) + "\"";
    const std::string new_program = R"("%~dp0kx-yeni.exe")";
    const std::string pause = tool("ping.exe") + " -n 2 127.0.0.1 >nul";
    const std::string lines[] = {
        "@echo off",
        // A "!" in a folder's name stays a letter, whatever the machine's default.
        "setlocal EnableExtensions DisableDelayedExpansion",
        log_line("=== GUNCELLEME BASLADI ==="),
        tool("ping.exe") + " -n 3 127.0.0.1 >nul",
        tool("taskkill.exe") + " /PID " + id + " >nul 2>&1",
        log_line("KAPANMASI_ISTENDI"),
        "set kx_tur=0",
        ":bekle",
        // While the process runs, tasklist writes its row, the id between blanks; afterwards a
        // line without digits, in the system's language. The id alone could be another
        // program's by then, as the system hands ended processes' ids out again. A tasklist
        // that writes nothing (Wine's) leaves the waiting to the move's retries, which fail
        // while the program's file is in use.
        tool("tasklist.exe") + " /FI \"PID eq " + id + "\" /FI \"IMAGENAME eq " +
            std::string(image_name) + "\" /NH 2>nul | " + tool("find.exe") + " \" " + id +
            " \" >nul",
        "if errorlevel 1 goto kapandi",
        "if %kx_tur% GEQ " + std::to_string(END_WAIT_ROUNDS) + " goto kapanmadi",
        pause,
        "set /a kx_tur+=1",
        "goto bekle",
        // The program still runs: it stays as it is, and a second copy would only find it running.
        ":kapanmadi",
        log_line("UYGULAMA_KAPANMADI BEKLEME_TUR=%kx_tur%"),
        "del " + new_program + " >nul 2>&1",
        log_line("GUNCELLEME_UYGULANMADI BASLATILAN_YOK"),
        "goto son",
        ":kapandi",
        log_line("UYGULAMA_KAPANDI BEKLEME_TUR=%kx_tur%"),
        "set kx_deneme=1",
        ":tasi",
        // Wine's move leaves the error level as it found it when it succeeds; type sets it to 0.
        "type nul",
        "move /Y " + new_program + " " + program + " " + std::string(LOG) + " 2>&1",
        log_line("MOVE_ERRORLEVEL=%errorlevel% DENEME=%kx_deneme%"),
        "if not errorlevel 1 goto tasindi",
        "if %kx_deneme% GEQ " + std::to_string(MOVE_ATTEMPTS) + " goto tasinamadi",
        pause,
        "set /a kx_deneme+=1",
        "goto tasi",
        // The program has ended but its file cannot be replaced: the user gets back the program
        // that is in place, and the log says the update was not applied.
        ":tasinamadi",
        "del " + new_program + " >nul 2>&1",
        "start \"\" " + program,
        log_line("GUNCELLEME_UYGULANMADI ESKI_SURUM_BASLATILDI"),
        "goto son",
        ":tasindi",
        "start \"\" " + program,
        log_line("YENIDEN_BASLATILDI"),
        ":son",
        R"(del "%~f0" & exit /b)",
    };
    std::string script;
    for (const std::string& line : lines) script += line + "\r\n";
    return script;
}

}  // namespace kx
