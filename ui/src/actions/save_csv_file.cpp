/*
 * Asks for a target with a CSV-only save dialog, writes the given text there, and reports the
 * outcome as a notice.
 */
#include "kx/ui/actions/save_csv_file.hpp"

#include <array>
#include <utility>

#include "kx/data/user_file.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {

void save_csv_file(AppState& app, platform::FileDialogs& dialogs, std::string csv_text,
                   std::string_view default_name, std::string_view success_message) {
    const std::array filters{platform::FileFilter{"CSV", {"csv"}}};
    const auto chosen = dialogs.save_file(filters, default_name);
    // A dialog that could not be shown reports its own message.
    if (!chosen) {
        set_notice(app, chosen.error());
        return;
    }
    // A cancelled dialog ends quietly, with no notice.
    if (!*chosen) return;
    set_notice(app, write_user_file(**chosen, csv_text) ? success_message : "CSV yazılamadı");
}

void save_csv_file(AppState& app, std::string csv_text, std::string_view default_name,
                   std::string_view success_message) {
    save_csv_file(app, platform::native_file_dialogs(), std::move(csv_text), default_name,
                  success_message);
}

}  // namespace kx
