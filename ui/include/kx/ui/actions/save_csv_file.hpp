// Saving a CSV text the user exports to a file chosen in the save dialog.
#pragma once

#include <string>
#include <string_view>

#include "kx/platform/file_dialogs.hpp"

namespace kx {

struct AppState;

// Asks for a path in the save dialog (one "CSV" filter for the csv extension, default_name
// proposed) and writes csv_text there unchanged with write_user_file. Shows success_message
// when written, "CSV yazılamadı" when the write fails (an earlier file at the path stays as it
// was) and the dialog's own message when it cannot be shown; a cancelled dialog shows nothing.
void save_csv_file(AppState& app, platform::FileDialogs& dialogs, std::string csv_text,
                   std::string_view default_name, std::string_view success_message);
// The same with the native dialogs.
void save_csv_file(AppState& app, std::string csv_text, std::string_view default_name,
                   std::string_view success_message);

}  // namespace kx
