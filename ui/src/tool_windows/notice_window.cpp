#include "kx/ui/tool_windows/notice_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <chrono>
#include <utility>

#include "kx/ui/actions/history_actions.hpp"
#include "kx/ui/app_state.hpp"
#include "kx/ui/tool_windows/tool_window_frame.hpp"
#include "kx/ui/toolkit/buttons.hpp"
#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx {
namespace {

constexpr const char* kTitle = "Bildirim";

// The gap between the notice and the screen area's bottom-right corner.
constexpr float kScreenGap = 16.0f;

// The notice in the toolkit's own text colour; gives true when "Geri al" was clicked. A notice
// longer than the screen is wide (a save error with its path) breaks into lines that fit it.
bool show_notice_row(Ui& ui, const std::string& text, bool can_undo, const ThemeColors& colors) {
    const tk::TextStyle style = tk::text_style(15.5f, tk::default_text_style().color);
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    float room = ImGui::GetMainViewport()->Size.x - 2.0f * (kScreenGap + TOOL_WINDOW_INSET.x);
    if (!can_undo) {
        tk::text_wrapped(ui, text, style, room);
        return false;
    }
    const tk::StyledButton undo = tk::add_secondary_button("Geri al", colors);
    const ImVec2 undo_size = tk::button_size(ui, undo);
    room -= undo_size.x + spacing;
    if (tk::text_width(ui, text, style) <= room) {
        tk::row_label(ui, text, style, undo_size.y);
    } else {
        tk::text_wrapped(ui, text, style, room);
    }
    tk::same_row();
    return tk::place_button(ui, undo);
}

// The toolkit sizes a window that fits its content from what it held in the frame before, so a
// notice that needs another size than the one before would show cut, or in a box too large.
// That frame keeps the window out of sight; the notice stays unseen, so the frame asks for the
// next one at once (update_frame), which has it at its size. True when the window is shown.
bool hold_back_until_fitted(const char* title) {
    ImGuiWindow* window = ImGui::FindWindowByName(title);
    if (window == nullptr || !window->Active) return false;
    // A window the toolkit itself keeps out of sight in its first frame.
    if (window->Hidden) return false;
    const ImVec2 fitted = ImGui::CalcWindowNextAutoFitSize(window);
    if (fitted.x == window->Size.x && fitted.y == window->Size.y) return true;
    window->Hidden = true;
    return false;
}

}  // namespace

void undo_history_clear(AppState& app) {
    if (!app.undo_history) return;
    app.persisted.history =
        merge_cleared_history(std::move(app.persisted.history), std::move(*app.undo_history));
    app.undo_history.reset();
    set_notice(app, "Geçmiş geri getirildi");
    save_state(app);
}

void show_notice_window(AppState& app, Ui& ui) {
    const MonotonicTime now = std::chrono::steady_clock::now();
    if (!notice_visible(app.notice, now)) return;
    const ThemeColors& colors = theme_colors(app.persisted.theme);
    const std::string text = *app.notice.text;
    const bool can_undo = app.undo_history.has_value();

    const ImGuiViewport* screen = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(ImVec2(screen->Pos.x + screen->Size.x - kScreenGap,
                                   screen->Pos.y + screen->Size.y - kScreenGap),
                            ImGuiCond_Always, ImVec2(1.0f, 1.0f));
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
        ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_AlwaysAutoResize |
        ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoSavedSettings;
    bool undo_clicked = false;
    if (begin_tool_window(kTitle, nullptr, flags, tool_window_frame(colors))) {
        tk::space(2);
        undo_clicked = show_notice_row(ui, text, can_undo, colors);
        tk::space(2);
    }
    end_tool_window();
    if (hold_back_until_fitted(kTitle) && !app.notice.seen_at) app.notice.seen_at = now;
    if (undo_clicked) undo_history_clear(app);
}

}  // namespace kx
