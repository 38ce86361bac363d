/*
 * Draws the settings window's about tab: a header with the app name and version, an offline note,
 * the shortcut list from SHORTCUTS and an update section. The update button works only while
 * update checks are on in the persisted settings. A click resets update_announced and starts a
 * manual check, and a notice reports whether the check could be started.
 */
#include <imgui.h>

#include <string>
#include <system_error>

#include "kx/data/version.hpp"
#include "kx/platform/wake_up.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "kx/updater/update_check.hpp"
#include "settings_parts.hpp"

namespace kx::settings {

namespace {

struct Shortcut {
    std::string_view key;
    std::string_view description;
};

constexpr Shortcut SHORTCUTS[] = {
    {"Ctrl+K", "Komut paleti"},
    {"Ctrl+Shift+W", "Widget aç / kapat"},
    {"Esc", "Pencereleri kapat"},
};

void show_about_header(Ui& ui, const ThemeColors& colors) {
    tk::text(ui, "\u25C8", tk::strong_style(34.0f, colors.accent));
    tk::same_row();
    ImGui::BeginGroup();
    tk::text(ui, "KESTRANE", tk::strong_style(23.0f, colors.text));
    tk::text(ui, "Sürüm " + std::string(APP_VERSION), tk::number_style(13.5f, colors.muted));
    ImGui::EndGroup();
}

void show_shortcut_row(Ui& ui, const Shortcut& shortcut, const ThemeColors& colors) {
    tk::text(ui, shortcut.key, {13.5f, colors.accent, true, true});
    tk::same_row(10.0f);
    tk::text(ui, shortcut.description, tk::text_style(13.5f, colors.text2));
}

void start_manual_check(AppState& app) {
    // Reset before the start and left reset even when starting fails.
    app.update_announced = false;
    try {
        start_manual_update_check(app.update_slot, platform::wake_up_main_window);
    } catch (const std::system_error&) {
        set_notice(app, "Güncelleme kontrolü başlatılamadı");
        return;
    }
    set_notice(app, "Güncelleme kontrol ediliyor…");
}

void show_update_button(AppState& app, Ui& ui, const ThemeColors& colors) {
    const bool enabled = app.persisted.guncelleme_kontrol;
    const bool clicked =
        tk::place_button(ui, tk::add_secondary_button("Güncellemeyi kontrol et", colors), enabled);
    // AllowWhenDisabled lets the tooltip show over the disabled button too, telling why it is off.
    if (ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)) {
        ImGui::SetTooltip("%s", enabled ? "GitHub API'den sürüm kontrolü yapılır"
                                        : "Ağ istekleri kapalı — ayarlardan açın");
    }
    // The click counts only while checks are enabled.
    if (clicked && enabled) start_manual_check(app);
}

}  // namespace

void show_about_tab(AppState& app, Ui& ui, const ThemeColors& colors) {
    show_about_header(ui, colors);
    tk::space(10.0f);
    tk::text(ui, "Çevrimdışı çalışır · hesaplamalar yerel", tk::strong_style(15.5f, colors.green));
    note(ui, "Verileriniz cihazınızdan dışarı çıkmaz; ağ bağlantısı gerekmez.", colors);
    divider(16.0f, colors);

    tk::text(ui, "KISAYOLLAR", tk::strong_style(12.0f, colors.cyan));
    tk::space(6.0f);
    for (const Shortcut& shortcut : SHORTCUTS) show_shortcut_row(ui, shortcut, colors);
    divider(16.0f, colors);

    tk::text(ui, "GÜNCELLEME", tk::strong_style(12.0f, colors.cyan));
    tk::space(5.0f);
    tk::text_wrapped(ui, update_status_text(app.persisted.guncelleme_kontrol, app.update_slot),
                     tk::text_style(13.5f, colors.text2));
    tk::space(6.0f);
    show_update_button(app, ui, colors);
}

}  // namespace kx::settings
