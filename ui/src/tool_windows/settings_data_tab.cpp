/*
 * Draws the settings window's data tab: rows of backup, export, import and clear buttons, the
 * switch for update checks, and the location of the data file. Each button goes through
 * run_command with an empty Command payload. The checkbox goes through switch_update_checks, which
 * stores the setting and saves it.
 */
#include <imgui.h>

#include <string>

#include "kx/text.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/shell/commands.hpp"
#include "kx/ui/tool_windows/settings_window.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "settings_parts.hpp"

namespace kx::settings {

namespace {

struct CommandButton {
    std::string_view label;
    CommandKind command;
};

// A wrapping row of buttons, each running its command through the dispatcher.
void show_command_row(AppState& app, Ui& ui, const ThemeColors& colors,
                      std::initializer_list<CommandButton> buttons) {
    // place is given each button's width before the button is drawn, so the row can wrap it onto a
    // new line when it does not fit.
    tk::WrapRow row;
    for (const CommandButton& button : buttons) {
        const tk::StyledButton look = tk::add_secondary_button(button.label, colors);
        row.place(tk::button_size(ui, look).x);
        if (tk::place_button(ui, look)) run_command(app, Command{button.command, {}});
    }
}

}  // namespace

// Turning checks off also clears the update slot and resets the downloading and announced flags.
// Turning them on only stores the flag. The state is saved either way.
void switch_update_checks(AppState& app, bool enabled) {
    app.persisted.guncelleme_kontrol = enabled;
    if (!enabled) {
        // The top bar's badge and the settings' status line read the slot: both go at once.
        app.update_slot->clear();
        app.downloading = false;
        app.update_announced = false;
    }
    save_state(app);
}

void show_data_tab(AppState& app, Ui& ui, const ThemeColors& colors) {
    heading(ui, "Yedekleme ve aktarım", colors);
    note(ui, "Verileriniz yalnızca bu cihazda tutulur; hiçbir yere gönderilmez.", colors);
    tk::space(10.0f);
    show_command_row(
        app, ui, colors,
        {{"Yedek al", CommandKind::CreateBackup}, {"Yedek yükle", CommandKind::RestoreBackup}});
    tk::space(6.0f);
    show_command_row(app, ui, colors,
                     {{"Geçmiş CSV", CommandKind::ExportHistoryCsv},
                      {"e-Fatura içe aktar", CommandKind::ImportEfaturaCsv}});
    tk::space(6.0f);
    show_command_row(app, ui, colors, {{"Geçmişi temizle", CommandKind::ClearHistory}});
    divider(16.0f, colors);

    heading(ui, "Güncelleme kontrolü", colors);
    note(ui, "Kapattığınızda uygulama hiçbir ağ isteği yapmaz.", colors);
    bool enabled = app.persisted.guncelleme_kontrol;
    // Checkbox returns true only in the frame it was toggled, so the state is saved once per
    // change.
    if (ImGui::Checkbox("Güncellemeleri kontrol et (ağ isteği)", &enabled)) {
        switch_update_checks(app, enabled);
    }
    divider(16.0f, colors);

    // A path wider than the window breaks after its folders, so the file name stays in sight.
    tk::text_wrapped(ui, data_folder_label(app.data_path), tk::text_style(13.5f, colors.text2));
    tk::text_wrapped(ui, path_text(app.data_path), tk::number_style(12.0f, colors.muted));
    tk::space(4.0f);
    note(ui, "Ayarlar otomatik kaydedilir", colors);
}

}  // namespace kx::settings

namespace kx {

// Labels the folder holding the data file. A bare file name has an empty parent, so the path of
// "." is shown instead.
std::string data_folder_label(const std::filesystem::path& data_path) {
    const std::filesystem::path folder = data_path.parent_path();
    return "Veri klasörü: " + path_text(folder.empty() ? "." : folder);
}

}  // namespace kx
