/*
 * Builds Windows command lines: append_argument quotes one argument onto a growing line, and
 * command_script_line uses it for the interpreter's path before adding fixed switches and the
 * doubly quoted script path.
 */
#include "windows/process_command_line_windows.hpp"

namespace kx::platform::detail {

void append_argument(std::wstring& line, std::wstring_view argument) {
    if (!line.empty()) line += L' ';
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring_view::npos) {
        line += argument;
        return;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Two backslashes before a quote become five plus the quote; before any other character
        // they stay as they are.
        line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

std::wstring command_script_line(const std::filesystem::path& interpreter,
                                 const std::filesystem::path& script) {
    std::wstring line;
    append_argument(line, interpreter.wstring());
    line += L" /D /V:OFF /S /C \"\"";
    line += script.wstring();
    line += L"\"\"";
    return line;
}

}  // namespace kx::platform::detail
