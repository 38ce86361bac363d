// The command line that starts the update script: the interpreter by its full path, no AutoRun
// commands, no delayed expansion, and the script's full path quoted inside the quotes that /S
// strips, whatever characters the folders hold.
#include <gtest/gtest.h>

#include "windows/process_command_line_windows.hpp"

namespace kx::platform::detail {
namespace {

TEST(CommandScriptLine, NamesTheScriptByItsFullQuotedPath) {
    const struct {
        const wchar_t* interpreter;
        const wchar_t* script;
        const wchar_t* line;
    } cases[] = {
        {L"C:\\Windows\\system32\\cmd.exe", L"C:\\Kestrane\\kx-guncelle.cmd",
         L"C:\\Windows\\system32\\cmd.exe /D /V:OFF /S /C \"\"C:\\Kestrane\\kx-guncelle.cmd\"\""},
        {L"C:\\Windows\\system32\\cmd.exe",
         L"C:\\Program Files (x86)\\Kestrane & Co\\kx-guncelle.cmd",
         L"C:\\Windows\\system32\\cmd.exe /D /V:OFF /S /C "
         L"\"\"C:\\Program Files (x86)\\Kestrane & Co\\kx-guncelle.cmd\"\""},
        {L"C:\\Windows\\system32\\cmd.exe", L"D:\\Araçlar!^\\kx-guncelle.cmd",
         L"C:\\Windows\\system32\\cmd.exe /D /V:OFF /S /C \"\"D:\\Araçlar!^\\kx-guncelle.cmd\"\""},
        {L"C:\\Win dows\\system32\\cmd.exe", L"C:\\K\\kx-guncelle.cmd",
         L"\"C:\\Win dows\\system32\\cmd.exe\" /D /V:OFF /S /C \"\"C:\\K\\kx-guncelle.cmd\"\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(command_script_line(c.interpreter, c.script), c.line);
    }
}

}  // namespace
}  // namespace kx::platform::detail
