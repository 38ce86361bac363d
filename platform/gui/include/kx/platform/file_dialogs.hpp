// The system's file-open and file-save dialogs, behind an interface the screens receive, so a
// test hands them a scripted stand-in instead.
#pragma once

#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kx::platform {

// One entry of the dialog's file-type list.
struct FileFilter {
    std::string name;                     // shown to the user, e.g. "CSV"
    std::vector<std::string> extensions;  // without the dot, e.g. {"csv"}; matched ignoring case
};

// The path the user chose; nothing when the dialog was cancelled; a Turkish message when the
// dialog could not be shown. The path holds the UTF-8 name the dialog gave (UTF-16 inside on
// Windows), ready for the file functions.
using FileDialogResult = std::expected<std::optional<std::filesystem::path>, std::string>;

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // Lets the user pick an existing file. Shown modally: returns when the dialog is closed.
    virtual FileDialogResult open_file(std::span<const FileFilter> filters) = 0;
    // Lets the user name a file to write, proposing default_name in the current folder; asks
    // before an existing file is chosen. Shown modally: returns when the dialog is closed.
    virtual FileDialogResult save_file(std::span<const FileFilter> filters,
                                       std::string_view default_name) = 0;
};

// The system's own dialogs (GTK 3 on Linux, the common item dialogs on Windows), without a title
// or a start folder. Called on the UI thread during a frame; the frame waits until the user
// closes the dialog. Afterwards the toolkit holds no mouse button down, since the release of a
// click inside the dialog never reaches the main window. Lives as long as the program.
FileDialogs& native_file_dialogs();

}  // namespace kx::platform
