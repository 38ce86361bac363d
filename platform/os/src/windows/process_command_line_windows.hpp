// Command lines of the processes this program starts, as the started programs read them back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kx::platform::detail {

// Appends one argument as CommandLineToArgvW reads it back: quoted when it is empty or holds a
// blank, a tab or a quote; backslashes doubled where they precede a quote.
void append_argument(std::wstring& line, std::wstring_view argument);

// The command line that runs the command script at script with the command interpreter at
// interpreter: no AutoRun commands (/D), no delayed expansion of "!" (/V:OFF), and the script's
// full path in quotes inside the quotes that /S strips, so that neither a blank nor "&", "(" or
// "^" in a folder name changes the command. The path must hold no "%", which the interpreter
// would expand even inside quotes.
std::wstring command_script_line(const std::filesystem::path& interpreter,
                                 const std::filesystem::path& script);

}  // namespace kx::platform::detail
