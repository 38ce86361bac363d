#include "widget/widget_content.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/text.hpp"
#include "widget/widget_requests.hpp"

namespace kx::widget {
namespace {

constexpr float GRIP = 16.0f;

// Every size the widget draws, asked for in its first frame, so that its window builds its font
// atlas once instead of once more each time a part with a new size first appears (a build holds
// up the frames of both windows for a noticeable while).
void request_widget_fonts(Ui& ui) {
    // 10 to 14 points also hold the tooltip of an amount cut on the card, which shrinks to fit
    // the window.
    constexpr tk::TextStyle fonts[] = {
        tk::text_style(10.0f, {}),   tk::text_style(11.0f, {}),   tk::text_style(12.0f, {}),
        tk::text_style(13.0f, {}),   tk::text_style(13.5f, {}),   tk::text_style(14.0f, {}),
        tk::text_style(15.0f, {}),   tk::text_style(15.5f, {}),   tk::number_style(11.0f, {}),
        tk::number_style(13.0f, {}), tk::number_style(13.5f, {}), tk::number_style(29.0f, {}),
    };
    tk::prepare_fonts(ui, fonts);
    tk::prepare_fonts(ui,
                      tk::shrink_steps(tk::amount_style(COMPACT_AMOUNT_SIZE, {}), {CAPTION_SIZE}));
}

// The first frames after the window appears are drawn without waiting for input: a new
// window's scroll area takes its size in its second frame.
bool first_frames_of_window() {
    int& drawn = *ImGui::GetStateStorage()->GetIntRef(ImGui::GetID("##widget-kareler"), 0);
    if (ImGui::IsWindowAppearing()) drawn = 0;
    return drawn++ < 2;
}

void show_separator(const WidgetFrame& frame) {
    const ImVec2 start = ImGui::GetCursorScreenPos();
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::GetWindowDrawList()->AddLine(start, ImVec2(start.x + width, start.y),
                                        to_imgui_u32(frame.colors->cyan), 2.0f);
    ImGui::Dummy(ImVec2(width, 0.0f));
    tk::space(4.0f);
}

void show_resize_grip(const WidgetFrame& frame, Ui& ui) {
    const ImVec2 cursor = ImGui::GetCursorScreenPos();
    const float right = cursor.x + ImGui::GetContentRegionAvail().x;
    const auto round = [](float v) { return std::round(v * 32.0f) / 32.0f; };
    const ImVec2 min(round(right - GRIP), round(cursor.y));
    const ImVec2 max(round(right), round(cursor.y + GRIP));
    ImGui::SetCursorScreenPos(min);
    ImGui::InvisibleButton("##widget-boyut", ImVec2(max.x - min.x, max.y - min.y));
    if (ImGui::IsItemActivated()) ui.frame.begin_resize(platform::ResizeEdge::BottomRight);
    ImGui::GetWindowDrawList()->AddLine(ImVec2(max.x - 2.0f, max.y - 12.0f),
                                        ImVec2(max.x - 12.0f, max.y - 2.0f),
                                        to_imgui_u32(frame.colors->muted), 2.0f);
}

void show_widget_content(WidgetFrame& frame, AppState& app, Ui& ui, platform::Frame& main_frame) {
    show_widget_header(frame, app, ui, main_frame);
    show_separator(frame);
    const ImVec2 available = ImGui::GetContentRegionAvail();
    const ImRect window_clip = ImGui::GetCurrentWindow()->InnerClipRect;
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0.0f, 0.0f));
    ImGui::BeginChild("##widget-govde", ImVec2(available.x, std::max(available.y - 18.0f, 40.0f)),
                      false);
    ImGui::PopStyleVar();
    // The form's fields, keys and copy button span the body's width, so their outer strokes lie
    // on its sides; clipped there, a renderer that rounds the clip to whole pixels drops them at
    // a zoom that puts a side between two pixels. Sideways the body clips where the window does.
    const ImRect body_clip = ImGui::GetCurrentWindow()->InnerClipRect;
    ImGui::PushClipRect(ImVec2(window_clip.Min.x, body_clip.Min.y),
                        ImVec2(window_clip.Max.x, body_clip.Max.y), false);
    show_widget_form(frame, app, ui);
    ImGui::PopClipRect();
    ImGui::EndChild();
    show_resize_grip(frame, ui);
}

}  // namespace

void show_widget(AppState& app, Ui& ui, platform::Frame& main_frame, bool position_sent,
                 Vec2 inner_size) {
    WidgetFrame frame = start_widget_frame(
        app, {std::chrono::system_clock::now(), std::chrono::steady_clock::now()});
    frame.position_sent = position_sent;
    request_widget_fonts(ui);
    const bool settling = first_frames_of_window();
    show_widget_content(frame, app, ui, main_frame);
    WindowReading reading;
    reading.inner_size = inner_size;
    reading.outer_position = ui.frame.outer_position();
    reading.drag_in_progress = header_drag_in_progress();

    const RequestOutcome outcome = carry_out_requests(app, frame, reading);
    if (outcome.clipboard) ImGui::SetClipboardText(outcome.clipboard->c_str());
    if (outcome.save) save_state(app);
    // What a click changed shows, and a new size or level reaches the window, only in the next
    // frame, and the click's release may be the last input for a while.
    if (settling || outcome.save || !frame.keys.empty() || frame.copy_requested ||
        frame.form_switched) {
        ui.frame.request_repaint();
    }
}

void show_widget_in_own_window(AppState& app, Ui& ui, platform::Frame& main_frame,
                               bool position_sent) {
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->Pos);
    ImGui::SetNextWindowSize(viewport->Size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(WINDOW_PADDING, WINDOW_PADDING));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 6.0f);
    ImGui::PushStyleColor(ImGuiCol_WindowBg,
                          to_imgui_vec4(theme_colors(app.persisted.theme).surface));
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings |
                                       ImGuiWindowFlags_NoBringToFrontOnFocus;
    ImGui::Begin("##widget", nullptr, flags);
    ImGui::PopStyleColor();
    ImGui::PopStyleVar(3);
    show_widget(app, ui, main_frame, position_sent, {viewport->Size.x, viewport->Size.y});
    ImGui::End();
}

}  // namespace kx::widget
