#include "kx/ui/screens/top_bar.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "kx/data/data_file.hpp"
#include "kx/data/version.hpp"
#include "kx/platform/wake_up.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/screens/main_screen.hpp"
#include "kx/ui/screens/size_rules.hpp"
#include "kx/ui/shell/commands.hpp"
#include "kx/ui/shell/shortcuts.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "kx/updater/update_install.hpp"

namespace kx {
namespace {

using tk::strong_style;

constexpr Rgba kWhite{0xFF, 0xFF, 0xFF, 0xFF};
constexpr float kRowHeight = 44.0f;  // the window buttons, the tallest items of the row
constexpr float kStripHeight = 36.0f;
constexpr float kStripGap = 10.0f;

// The brand block's large text, in display fonts that hold only its characters.
constexpr std::string_view kBrandMark = "\u25C8";
constexpr std::string_view kBrandName = "KESTRANE";
constexpr std::string_view kBrandShort = "KX";
constexpr float kBrandMarkSize = 30.0f;
constexpr float kBrandNameSize = 22.0f;
constexpr float kBrandShortSize = 19.0f;

struct Tab {
    std::string_view long_label;
    std::string_view short_label;
};

// Placed from the right, after the window buttons; seen from the left the order is reversed.
enum TabIndex { History, Archive, Clients, Calendar, Settings, Widget, ZoomOut, ZoomIn, Palette };
constexpr std::array<Tab, 9> kTabs = {{
    {"Geçmiş", "Geç"},
    {"Dönemler", "Dön"},
    {"Cari", "Cari"},
    {"Takvim", "Tak"},
    {"Ayarlar", "Ayar"},
    {"Widget", "W"},
    {"A\u2212", "A\u2212"},
    {"A+", "A+"},
    {"\u2318K", "\u2318K"},
}};

tk::StyledButton tab_look(std::string_view label, bool active, const ThemeColors& colors) {
    return {label,
            strong_style(13.5f, active ? kWhite : colors.text2),
            active ? colors.accent : colors.surface2,
            active ? colors.accent : colors.border,
            6.0f,
            ImVec2(48.0f, 32.0f)};
}

bool tab_active(const AppState& app, int tab) {
    switch (tab) {
        case History: return app.history_open;
        case Archive: return app.archive_open;
        case Clients: return app.cariler_open;
        case Calendar: return app.takvim_open;
        case Settings: return app.settings_open;
        case Widget: return app.persisted.widget.aktif;
        case Palette: return app.palette_open;
        default: return false;
    }
}

void on_tab_click(AppState& app, int tab) {
    switch (tab) {
        case History: app.history_open = !app.history_open; break;
        case Archive: app.archive_open = !app.archive_open; break;
        case Clients: app.cariler_open = !app.cariler_open; break;
        case Calendar: app.takvim_open = !app.takvim_open; break;
        case Settings: app.settings_open = !app.settings_open; break;
        case Widget:
            app.persisted.widget.aktif = !app.persisted.widget.aktif;
            save_state(app);
            break;
        case ZoomOut:
        case ZoomIn:
            app.persisted.font_scale = step_zoom(app.persisted.font_scale, tab == ZoomIn ? 1 : -1);
            save_state(app);
            break;
        case Palette: toggle_palette(app); break;
        default: break;
    }
}

// The block's texts are painted at fixed places inside its rectangle and clipped to it.
void show_brand(Ui& ui, const ThemeColors& colors, bool compact, ImVec2 top_left) {
    const BrandBlock block = brand_block(compact);
    const ImVec2 max(top_left.x + block.width, top_left.y + block.height);
    ImDrawList& list = *ImGui::GetWindowDrawList();
    list.PushClipRect(top_left, max, true);
    const tk::TextStyle mark = tk::display_style(kBrandMarkSize, colors.accent);
    tk::draw_text_at(ui, list,
                     ImVec2(top_left.x, top_left.y + (block.height - kBrandMarkSize) * 0.5f),
                     kBrandMark, mark);
    const float column_x = top_left.x + tk::text_width(ui, kBrandMark, mark) + 3.0f;
    const tk::TextStyle heading =
        tk::display_style(block.full ? kBrandNameSize : kBrandShortSize, colors.text);
    const tk::TextStyle version = tk::number_style(12.0f, colors.muted);
    const float column_height = heading.size + 2.0f + version.size;
    const float column_y = top_left.y + (block.height - column_height) * 0.5f;
    tk::draw_text_at(ui, list, ImVec2(column_x, column_y), block.full ? kBrandName : kBrandShort,
                     heading);
    std::string version_line = "v";
    version_line += APP_VERSION;
    if (block.full) version_line += "  \u00B7  çevrimdışı finans konsolu";
    tk::draw_text_at(ui, list, ImVec2(column_x, column_y + heading.size + 2.0f), version_line,
                     version);
    list.PopClipRect();
}

float row_items_width(Ui& ui, const std::vector<tk::StyledButton>& buttons) {
    float width = 0.0f;
    for (const tk::StyledButton& button : buttons) width += tk::button_size(ui, button).x;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    return width + spacing * static_cast<float>(buttons.size() > 0 ? buttons.size() - 1 : 0);
}

// Places a button with its top at the row's vertical middle less half its height.
bool place_centred(Ui& ui, const tk::StyledButton& button, float x, float row_top) {
    const ImVec2 size = tk::button_size(ui, button);
    ImGui::SetCursorScreenPos(ImVec2(x, row_top + (kRowHeight - size.y) * 0.5f));
    return tk::place_button(ui, button);
}

struct TitleButton {
    std::string_view symbol;
    std::string_view tooltip;
    bool close;
};

// The window buttons, from the right: close, maximise or restore, minimise. Gives the x where
// they begin.
float show_title_buttons(AppState&, Ui& ui, const ThemeColors& colors, float right, float row_top) {
    const bool maximized = ui.frame.is_maximized();
    const std::array<TitleButton, 3> buttons = {{
        {"\u00D7", "Pencereyi kapat", true},
        maximized ? TitleButton{"\u2750", "Pencereyi küçült", false}
                  : TitleButton{"\u25A1", "Pencereyi büyüt", false},
        {"\u2500", "Pencereyi simge durumuna küçült", false},
    }};
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float x = right;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const TitleButton& b = buttons[i];
        x -= tk::button_size(ui, tk::title_button_look(b.symbol, colors, b.close)).x;
        ImGui::SetCursorScreenPos(ImVec2(x, row_top));
        if (tk::add_title_button(ui, b.symbol, b.tooltip, colors, b.close)) {
            if (i == 0) {
                ui.frame.close_window();
            } else if (i == 1) {
                ui.frame.set_maximized(!maximized);
            } else {
                ui.frame.minimize_window();
            }
        }
        x -= spacing;
    }
    return x + spacing;
}

// The tabs right-aligned at `right`; when they do not fit between `left` and `right` they are
// drawn in a region clipped at `left` that scrolls with the mouse wheel, so they never cover
// the brand block or the strip.
void show_tabs(AppState& app, Ui& ui, const std::vector<tk::StyledButton>& looks, float left,
               float right, float row_top) {
    const float needed = row_items_width(ui, looks);
    const float room = std::max(right - left, 0.0f);
    const bool clipped = needed > room;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float x = clipped ? left + needed : right;
    if (clipped) {
        ImGui::SetCursorScreenPos(ImVec2(left, row_top));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
        ImGui::BeginChild("##sekmeler", ImVec2(room, kRowHeight), false,
                          ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse |
                              ImGuiWindowFlags_NoBackground);
        ImGui::PopStyleVar();
        ImGuiIO& io = ImGui::GetIO();
        if (ImGui::IsWindowHovered() && (io.MouseWheel != 0.0f || io.MouseWheelH != 0.0f)) {
            const float step = (io.MouseWheel + io.MouseWheelH) * 40.0f;
            ImGui::SetScrollX(std::clamp(ImGui::GetScrollX() - step, 0.0f, needed - room));
        }
        // The rightmost tabs, next to the window buttons, are the ones seen first.
        if (ImGui::IsWindowAppearing()) ImGui::SetScrollX(needed - room);
        x = ImGui::GetCursorScreenPos().x + needed;
    }
    for (int tab = 0; tab < static_cast<int>(looks.size()); ++tab) {
        const tk::StyledButton& look = looks[static_cast<std::size_t>(tab)];
        x -= tk::button_size(ui, look).x;
        ImGui::PushID(tab);
        if (place_centred(ui, look, x, row_top)) on_tab_click(app, tab);
        ImGui::PopID();
        x -= spacing;
    }
    if (clipped) {
        ImGui::SetCursorScreenPos(ImVec2(left + needed, row_top));
        ImGui::EndChild();
    }
}

void show_top_bar_content(AppState& app, Ui& ui, const ThemeColors& colors, float w) {
    const bool compact = is_compact(w);
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float right = start.x + ImGui::GetContentRegionAvail().x;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const BrandBlock block = brand_block(compact);
    const ImVec2 brand_at(start.x, start.y + (kRowHeight - block.height) * 0.5f);
    show_brand(ui, colors, compact, brand_at);
    app.brand_drawn = platform::WindowRect{brand_at.x, brand_at.y, block.width, block.height};

    const float strip_x = start.x + block.width + spacing + kStripGap;
    const float buttons_x = show_title_buttons(app, ui, colors, right, start.y);
    // The tabs need their width; the strip takes what is left of its 140 points, never
    // less than 12, and the tabs give way to it rather than cover it.
    std::vector<tk::StyledButton> tabs;
    for (int tab = 0; tab < static_cast<int>(kTabs.size()); ++tab) {
        const Tab& t = kTabs[static_cast<std::size_t>(tab)];
        tabs.push_back(tab_look(has_short_labels(w) ? t.short_label : t.long_label,
                                tab_active(app, tab), colors));
    }
    const float tabs_right = buttons_x - spacing;
    const float tabs_width = row_items_width(ui, tabs);
    const float strip_width = drag_strip_width(tabs_right - tabs_width - spacing - strip_x);
    ImGui::SetCursorScreenPos(ImVec2(strip_x, start.y + (kRowHeight - kStripHeight) * 0.5f));
    ImGui::InvisibleButton("##surukleme-seridi", ImVec2(strip_width, kStripHeight));
    if (ImGui::IsItemActivated()) ui.frame.start_drag();

    show_tabs(app, ui, tabs, strip_x + strip_width + spacing, tabs_right, start.y);
    ImGui::SetCursorScreenPos(start);
    ImGui::Dummy(ImVec2(right - start.x, kRowHeight));
}

void show_update_button(AppState& app, Ui& ui, const ThemeColors& colors, const UpdateInfo& info) {
    std::string badge = "\u25CF Yeni sürüm v";
    badge += info.version;
    badge += " mevcut";
    const tk::StyledButton install = tk::add_primary_button("İndir ve kur", colors.accent);
    const float row_height = tk::button_size(ui, install).y;
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const tk::TextStyle badge_style = strong_style(13.5f, colors.amber);
    ImGui::SetCursorScreenPos(ImVec2(start.x, start.y + (row_height - badge_style.size) * 0.5f));
    tk::text(ui, badge, badge_style);
    tk::same_row();
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, start.y));
    if (app.downloading) {
        ImGui::BeginDisabled();
        ImGui::Button("İndiriliyor…");
        ImGui::EndDisabled();
    } else if (tk::place_button(ui, install)) {
        request_update_install(app);
    }
}

}  // namespace

void prepare_brand_fonts(platform::GuiContext& gui) {
    tk::prepare_text(gui, tk::display_style(kBrandMarkSize, {}), kBrandMark);
    tk::prepare_text(gui, tk::display_style(kBrandNameSize, {}), kBrandName);
    tk::prepare_text(gui, tk::display_style(kBrandShortSize, {}), kBrandShort);
}

bool add_tab_button(Ui& ui, std::string_view label, bool active, const ThemeColors& colors) {
    return tk::place_button(ui, tab_look(label, active, colors));
}

void request_update_install(AppState& app) {
    if (!app.persisted.guncelleme_kontrol) {
        set_notice(app, "Güncelleme kontrolü kapalı — ağ isteği yapılmaz");
        return;
    }
    const std::optional<UpdateInfo> info = app.update_slot->read();
    if (!info) return;
    const auto aside = copy_data_file_aside(app.data_path, "veri-guncelleme-oncesi.json");
    app.download_handled = false;
    app.downloading = true;
    app.download_slot->clear();
    try {
        std::thread(run_update_install, clone_update_info(*info), app.download_slot,
                    platform::wake_up_main_window)
            .detach();
    } catch (const std::system_error& error) {
        // Nothing runs that could ever report an outcome, so the row must not wait for one.
        app.downloading = false;
        app.download_handled = true;
        set_notice(app, std::string("Güncelleme başlatılamadı: ") + error.what());
        return;
    }
    // The download goes on without the copy; the user is told, since it is the only way back.
    if (!aside) {
        set_notice(app, "Güncelleme indiriliyor… (güncelleme öncesi yedek alınamadı: " +
                            aside.error() + ")");
        return;
    }
    set_notice(app, "Güncelleme indiriliyor…");
}

void show_top_bar(AppState& app, Ui& ui) {
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    const std::optional<UpdateInfo> info = app.update_slot->read();
    const float w = main_window_width();
    show_top_bar_content(app, ui, colors, w);
    tk::space(6.0f);
    tk::separator_line(colors.border);
    if (info) {
        tk::space(6.0f);
        show_update_button(app, ui, colors, *info);
    }
}

}  // namespace kx
