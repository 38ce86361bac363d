/*
 * Draws the top bar: the brand block at left, a window-drag strip, the tabs, and the window
 * buttons at right, with an update row beneath when update info is present. plan_title_row first
 * computes every horizontal place from right to left and chooses a tab look through fit_tabs.
 * show_top_bar_content then paints from those places, scrolling the tabs between two arrow buttons
 * when no look fits. Tab clicks toggle AppState flags or step the zoom, saving the persisted ones.
 * request_update_install claims the download slot, copies the data file aside, and starts the
 * install on a detached thread.
 */
#include "kx/ui/screens/top_bar.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

#include "kx/data/data_file.hpp"
#include "kx/data/version.hpp"
#include "kx/platform/wake_up.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/first_screen_check.hpp"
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
// Every item of the row is vertically centred within this height.
constexpr float kRowHeight = 44.0f;  // the window buttons, the tallest items of the row
constexpr float kStripHeight = 36.0f;
// The space between the brand block and the start of the drag strip.
constexpr float kStripGap = 10.0f;

// The brand block's large text, in display fonts that hold only its characters.
constexpr std::string_view kBrandMark = "\u25C8";
constexpr std::string_view kBrandName = "KESTRANE";
constexpr std::string_view kBrandShort = "KX";
// show_brand draws at these sizes and prepare_brand_fonts prepares them, so a size changed here
// changes both together.
constexpr float kBrandMarkSize = 30.0f;
constexpr float kBrandNameSize = 22.0f;
constexpr float kBrandShortSize = 19.0f;

// tab_label chooses between the two labels by window width.
struct Tab {
    std::string_view long_label;
    std::string_view short_label;
};

// Placed from the right, after the window buttons; seen from the left the order is reversed.
enum TabIndex { History, Archive, Clients, Calendar, Settings, Widget, ZoomOut, ZoomIn, Palette };
// Entries must follow TabIndex order, since tab_active and on_tab_click switch on the index. Entry
// 0 stands rightmost.
constexpr std::array<Tab, TOP_BAR_TAB_COUNT> kTabs = {{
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

// The active tab is white text on the accent colour. add_tab_button relies on the default look
// TAB_LOOKS[0].
tk::StyledButton tab_look(std::string_view label, bool active, const ThemeColors& colors,
                          const TabLook& look = TAB_LOOKS[0]) {
    return {label,
            strong_style(look.text_size, active ? kWhite : colors.text2),
            active ? colors.accent : colors.surface2,
            active ? colors.accent : colors.border,
            6.0f,
            ImVec2(look.min_width, TAB_HEIGHT)};
}

// The look's inner margin stands in for the toolkit's while tabs are measured and placed.
class LookMargins {
public:
    // Replaces only the horizontal frame padding and keeps the vertical one. It must stay alive
    // across both measuring and placing, so the planned widths match the drawn ones.
    explicit LookMargins(const TabLook& look) {
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                            ImVec2(look.margin, ImGui::GetStyle().FramePadding.y));
    }
    ~LookMargins() { ImGui::PopStyleVar(); }
    LookMargins(const LookMargins&) = delete;
    LookMargins& operator=(const LookMargins&) = delete;
};

std::string_view tab_label(std::size_t tab, float w) {
    return has_short_labels(w) ? kTabs[tab].short_label : kTabs[tab].long_label;
}

// The zoom tabs have no on state and fall to the default.
bool tab_active(const AppState& app, int tab) {
    switch (tab) {
        case History:
            return app.history_open;
        case Archive:
            return app.archive_open;
        case Clients:
            return app.cariler_open;
        case Calendar:
            return app.takvim_open;
        case Settings:
            return app.settings_open;
        case Widget:
            return app.persisted.widget.aktif;
        case Palette:
            return app.palette_open;
        default:
            return false;
    }
}

// Only the widget and zoom tabs change persisted state, so only they call save_state. The other
// flags live for the session.
void on_tab_click(AppState& app, int tab) {
    switch (tab) {
        case History:
            app.history_open = !app.history_open;
            break;
        case Archive:
            app.archive_open = !app.archive_open;
            break;
        case Clients:
            app.cariler_open = !app.cariler_open;
            break;
        case Calendar:
            app.takvim_open = !app.takvim_open;
            break;
        case Settings:
            app.settings_open = !app.settings_open;
            break;
        case Widget:
            app.persisted.widget.aktif = !app.persisted.widget.aktif;
            save_state(app);
            break;
        case ZoomOut:
        case ZoomIn:
            // Steps the zoom by +1 for ZoomIn and −1 for ZoomOut.
            app.persisted.font_scale = step_zoom(app.persisted.font_scale, tab == ZoomIn ? 1 : -1);
            save_state(app);
            break;
        case Palette:
            toggle_palette(app);
            break;
        default:
            break;
    }
}

// The block's texts are painted at fixed places inside its rectangle and clipped to it.
void show_brand(Ui& ui, const ThemeColors& colors, bool compact, ImVec2 top_left) {
    // The mark is centred by its font size. The name and version lines form a column 3 points
    // right of it, centred as a whole. For example, the full block's 42-point height holds a 22 +
    // 2 + 12 = 36-point column starting 3 points down.
    const BrandBlock block = brand_block(compact);
    const ImVec2 max(top_left.x + block.width, top_left.y + block.height);
    ImDrawList& list = *ImGui::GetWindowDrawList();
    // The clip cuts any text that overruns the block, such as in the 74-point compact block.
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
    // Only the full block adds the tagline after the version.
    if (block.full) version_line += "  \u00B7  çevrimdışı finans konsolu";
    tk::draw_text_at(ui, list, ImVec2(column_x, column_y + heading.size + 2.0f), version_line,
                     version);
    list.PopClipRect();
}

// Places a button with its top at the row's vertical middle less half its height.
bool place_centred(Ui& ui, const tk::StyledButton& button, float x, float row_top) {
    // For example, a button 32 points tall starts (44 − 32) / 2 = 6 points below the row top.
    const ImVec2 size = tk::button_size(ui, button);
    ImGui::SetCursorScreenPos(ImVec2(x, row_top + (kRowHeight - size.y) * 0.5f));
    return tk::place_button(ui, button);
}

struct TitleButton {
    std::string_view symbol;
    std::string_view tooltip;
    bool close;
};

// The window buttons, from the right: close, maximise or restore, minimise.
std::array<TitleButton, 3> title_buttons(bool maximized) {
    // Order matters: show_title_buttons acts by index (0 closes, 1 toggles maximise, 2 minimises),
    // and plan_title_row sums these same widths.
    return {{
        {"\u00D7", "Pencereyi kapat", true},
        maximized ? TitleButton{"\u2750", "Pencereyi küçült", false}
                  : TitleButton{"\u25A1", "Pencereyi büyüt", false},
        {"\u2500", "Pencereyi simge durumuna küçült", false},
    }};
}

void show_title_buttons(Ui& ui, const ThemeColors& colors, float right, float row_top) {
    // Read once, so the drawn symbol and the toggle agree within the frame.
    const bool maximized = ui.frame.is_maximized();
    const std::array<TitleButton, 3> buttons = title_buttons(maximized);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // Walks leftward from the right edge, subtracting each width before placing and then the
    // spacing. plan_title_row's buttons_left repeats this sum and lands on the minimise button's
    // left edge.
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
}

// Each tab at its planned place moved right by shift.
void place_tabs(AppState& app, Ui& ui, const ThemeColors& colors, const TitleRowPlaces& places,
                float w, float row_top, float shift) {
    const TabLook& look = TAB_LOOKS[places.fit.look];
    // Held for the whole loop, so every tab is measured and placed with the chosen look's margins.
    const LookMargins margins(look);
    for (std::size_t tab = 0; tab < kTabs.size(); ++tab) {
        const int index = static_cast<int>(tab);
        ImGui::PushID(index);
        const tk::StyledButton button =
            tab_look(tab_label(tab, w), tab_active(app, index), colors, look);
        // shift moves every tab right. In the scrolling row it is the offset, which brings the
        // leftmost tabs into view.
        if (place_centred(ui, button, places.tab_left[tab] + shift, row_top)) {
            on_tab_click(app, index);
        }
        ImGui::PopID();
    }
}

// The scrolling row's buttons at either end of the tabs' room; each is enabled while there are
// tabs out of view on its side.
constexpr std::string_view kMoreLeft = "\u2039";
constexpr std::string_view kMoreRight = "\u203A";
// Points moved per wheel notch or per arrow click.
constexpr float kScrollStep = 40.0f;

tk::StyledButton more_look(std::string_view symbol, const ThemeColors& colors) {
    const ImVec2 size(TAB_SCROLL_BUTTON_WIDTH, TAB_HEIGHT);
    return {symbol, strong_style(18.0f, colors.text2), colors.surface2, colors.border, 6.0f, size};
}

// Tabs that fit no look scroll between the two buttons. How far they are scrolled is kept as
// the distance from their right end, where the first tabs stand, and held within what the
// current width hides, so that a narrower window still shows the same right-hand tabs.
void show_scrolling_tabs(AppState& app, Ui& ui, const ThemeColors& colors,
                         const TitleRowPlaces& places, float w, float row_top) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // The view spans from the drag strip's end to the title buttons, less spacing on both sides.
    // The clip is then inset by an arrow button and the look's gap at each end.
    const float view_left = places.strip_right + spacing;
    const float view_right = places.buttons_left - spacing;
    const float button_width = tk::button_size(ui, more_look(kMoreLeft, colors)).x;
    const float clip_left = view_left + button_width + places.fit.gap;
    const float clip_right = view_right - button_width - places.fit.gap;
    // The span from the first tab's right edge to the last tab's left edge, minus the clip width.
    // For example, a 700-point span in a 500-point clip hides 200, so the offset stays within [0,
    // 200].
    const float hidden = std::max(
        places.tab_right.front() - places.tab_left.back() - (clip_right - clip_left), 0.0f);
    // The offset lives in ImGui's per-window state storage, so it persists across frames without a
    // field in AppState.
    float& offset = *ImGui::GetStateStorage()->GetFloatRef(ImGui::GetID("##sekme-kaydirma"));
    const ImGuiIO& io = ImGui::GetIO();
    if (ImGui::IsWindowHovered() &&
        ImGui::IsMouseHoveringRect(ImVec2(view_left, row_top),
                                   ImVec2(view_right, row_top + kRowHeight))) {
        // Both wheel axes scroll, but only while the row of this window is hovered.
        offset += (io.MouseWheel + io.MouseWheelH) * kScrollStep;
    }
    // Clamped every frame, so a wider window, which hides less, pulls the offset back.
    offset = std::clamp(offset, 0.0f, hidden);

    const float button_top = row_top + (kRowHeight - TAB_HEIGHT) * 0.5f;
    ImGui::SetCursorScreenPos(ImVec2(view_left, button_top));
    // The left arrow increases the offset, shifting tabs right to reveal the leftmost ones; it is
    // enabled until everything hidden is shown.
    if (tk::place_button(ui, more_look(kMoreLeft, colors), offset < hidden)) {
        offset = std::min(offset + kScrollStep, hidden);
    }
    ImGui::SetCursorScreenPos(ImVec2(view_right - button_width, button_top));
    // The right arrow moves back toward offset 0, where the first tabs stand.
    if (tk::place_button(ui, more_look(kMoreRight, colors), offset > 0.0f)) {
        offset = std::max(offset - kScrollStep, 0.0f);
    }
    // Keeps the shifted tabs from drawing over the two arrow buttons.
    ImGui::PushClipRect(ImVec2(clip_left, row_top), ImVec2(clip_right, row_top + kRowHeight), true);
    place_tabs(app, ui, colors, places, w, row_top, offset);
    ImGui::PopClipRect();
}

void show_top_bar_content(AppState& app, Ui& ui, const ThemeColors& colors, float w) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float right = start.x + ImGui::GetContentRegionAvail().x;
    const TitleRowPlaces places = plan_title_row(ui, colors, w, start.x, right);
    const BrandBlock block = brand_block(is_compact(w));
    const ImVec2 brand_at(start.x, start.y + (kRowHeight - block.height) * 0.5f);
    show_brand(ui, colors, is_compact(w), brand_at);
    // Stores shown_whole's verdict on the brand rectangle for use outside this function.
    app.brand_drawn = shown_whole({brand_at.x, brand_at.y, block.width, block.height});
    show_title_buttons(ui, colors, right, start.y);
    ImGui::SetCursorScreenPos(
        ImVec2(places.strip_left, start.y + (kRowHeight - kStripHeight) * 0.5f));
    // An invisible button covers the strip, and activating it starts a window drag.
    ImGui::InvisibleButton("##surukleme-seridi",
                           ImVec2(places.strip_right - places.strip_left, kStripHeight));
    if (ImGui::IsItemActivated()) ui.frame.start_drag();
    if (places.fit.scrolls) {
        show_scrolling_tabs(app, ui, colors, places, w, start.y);
    } else {
        place_tabs(app, ui, colors, places, w, start.y, 0.0f);
    }
    // Every item was placed at absolute positions. Resetting the cursor and claiming the full row
    // makes the separator that follows start below it.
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
    // The badge is centred on the install button's height, and the button then sits on the same
    // row at its top.
    ImGui::SetCursorScreenPos(ImVec2(start.x, start.y + (row_height - badge_style.size) * 0.5f));
    tk::text(ui, badge, badge_style);
    tk::same_row();
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, start.y));
    // While downloading, a disabled placeholder button replaces the install button.
    if (app.downloading) {
        tk::place_button(ui, tk::add_ordinary_button("İndiriliyor…", colors), false);
        return;
    }
    // Held while the window waits to end after an outcome: another install would remove the
    // copy about to start, or race the replacement under way.
    if (tk::place_button(ui, install, !app.install_ending)) request_update_install(app);
}

}  // namespace

// Each display size is prepared only for the text drawn at it, and both must match what show_brand
// draws.
void prepare_brand_fonts(platform::GuiContext& gui) {
    tk::prepare_text(gui, tk::display_style(kBrandMarkSize, {}), kBrandMark);
    tk::prepare_text(gui, tk::display_style(kBrandNameSize, {}), kBrandName);
    tk::prepare_text(gui, tk::display_style(kBrandShortSize, {}), kBrandShort);
}

TitleRowPlaces plan_title_row(Ui& ui, const ThemeColors& colors, float w, float left, float right) {
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    TitleRowPlaces places;
    // The strip starts after the brand width, the item spacing and kStripGap.
    places.strip_left = left + brand_block(is_compact(w)).width + spacing + kStripGap;
    // Starts one spacing past the right edge, because each title button below subtracts its width
    // plus one spacing.
    places.buttons_left = right + spacing;
    for (const TitleButton& b : title_buttons(ui.frame.is_maximized())) {
        places.buttons_left -=
            tk::button_size(ui, tk::title_button_look(b.symbol, colors, b.close)).x + spacing;
    }
    const float tabs_right = places.buttons_left - spacing;
    const auto tab_width = [&](std::size_t tab, const TabLook& look) {
        const LookMargins margins(look);
        return tk::button_size(ui, tab_look(tab_label(tab, w), false, colors, look)).x;
    };
    // The tabs come first: the strip gives way to them down to its narrowest before they do.
    const float room = tabs_right - (places.strip_left + DRAG_STRIP_MIN + spacing);
    // fit_tabs gets a function giving the tabs' total width under any look, so it can try looks
    // until one fits or scrolling is chosen.
    places.fit = fit_tabs(room, kTabs.size(), spacing, [&](const TabLook& look) {
        float width = 0.0f;
        for (std::size_t tab = 0; tab < kTabs.size(); ++tab) width += tab_width(tab, look);
        return width;
    });
    const TabLook& look = TAB_LOOKS[places.fit.look];
    // Scrolling tabs stand in their room between the two buttons that scroll them.
    float x =
        places.fit.scrolls
            ? tabs_right - tk::button_size(ui, more_look(kMoreRight, colors)).x - places.fit.gap
            : tabs_right;
    // Placed right to left from x, each tab ends one gap left of the previous tab's left edge, so
    // tab 0 stands rightmost.
    for (std::size_t tab = 0; tab < kTabs.size(); ++tab) {
        places.tab_right[tab] = x;
        places.tab_left[tab] = x - tab_width(tab, look);
        x = places.tab_left[tab] - places.fit.gap;
    }
    // When scrolling, the room is 0 and drag_strip_width clamps it to DRAG_STRIP_MIN. Otherwise
    // the strip may fill up to the leftmost tab less spacing, clamped to
    // DRAG_STRIP_MIN..DRAG_STRIP_MAX.
    const float strip_room =
        places.fit.scrolls ? 0.0f : places.tab_left.back() - spacing - places.strip_left;
    places.strip_right = places.strip_left + drag_strip_width(strip_room);
    return places;
}

bool add_tab_button(Ui& ui, std::string_view label, bool active, const ThemeColors& colors) {
    // Uses the default look without LookMargins, so the toolkit's own frame padding applies.
    return tk::place_button(ui, tab_look(label, active, colors));
}

void request_update_install(AppState& app) {
    // With update checking switched off, only a notice is shown and nothing else happens.
    if (!app.persisted.guncelleme_kontrol) {
        set_notice(app, "Güncelleme kontrolü kapalı — ağ isteği yapılmaz");
        return;
    }
    const std::optional<UpdateInfo> info = app.update_slot->read();
    // Without update info there is nothing to install.
    if (!info) return;
    // One install at a time, whatever the switches did to the flags meanwhile: a running one
    // is shown as running again, and its outcome is handled when it comes.
    std::optional<InstallClaim> claim = InstallClaim::take(app.download_slot);
    if (!claim) {
        app.downloading = true;
        set_notice(app, "Güncelleme indiriliyor…");
        return;
    }
    // The data file is copied before the thread starts, but the copy's result is reported only
    // once the thread has started.
    const auto aside = copy_data_file_aside(app.data_path, COPY_BEFORE_UPDATE);
    // Marks the coming outcome as not yet handled, so the row waits for it.
    app.download_handled = false;
    app.downloading = true;
    try {
        // The claim moves into the thread, and the main window is woken when the install reports.
        std::thread(run_update_install, clone_update_info(*info), std::move(*claim),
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
    // Read once per frame; the update row appears only when info is present.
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
