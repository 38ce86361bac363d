#include "widget/widget_in_main_window.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <optional>

#include "kx/ui/toolkit/screen_fit.hpp"
#include "widget/widget_content.hpp"

namespace kx::widget {
namespace {

// The widget draws its own scroll area and resize grip; the window's title bar moves it.
constexpr ImGuiWindowFlags WINDOW_FLAGS =
    ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
    ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoSavedSettings;

// A move or a resize of the window that follows the mouse while its left button stays down,
// kept in the window's own storage from one frame to the next. The start is the window's
// rectangle when it began; the mouse's way is measured from where the button went down.
enum class Gesture : int { None, Move, Resize };
const ImGuiID GESTURE = ImHashStr("##widget-jest");
const ImGuiID GESTURE_EDGE = ImHashStr("##widget-jest-kenar");
const ImGuiID START_X = ImHashStr("##widget-jest-x");
const ImGuiID START_Y = ImHashStr("##widget-jest-y");
const ImGuiID START_WIDTH = ImHashStr("##widget-jest-genislik");
const ImGuiID START_HEIGHT = ImHashStr("##widget-jest-yukseklik");

// The window's outer rectangle for this frame; a position only when it is to change.
struct Placement {
    std::optional<ImVec2> position;
    ImVec2 size;
};

bool grows_right(platform::ResizeEdge edge) {
    return edge == platform::ResizeEdge::Right || edge == platform::ResizeEdge::TopRight ||
           edge == platform::ResizeEdge::BottomRight;
}

bool grows_down(platform::ResizeEdge edge) {
    return edge == platform::ResizeEdge::Bottom || edge == platform::ResizeEdge::BottomLeft ||
           edge == platform::ResizeEdge::BottomRight;
}

// Where a gesture under way takes the window in this frame. A resize follows the mouse at the
// window's right and bottom edges (the widget's grip, its only resize, is at that corner), and
// stops at the main window's.
void follow_gesture(ImGuiStorage& storage, Placement& placement, ImVec2 min_size,
                    const tk::ScreenRect& area) {
    const auto gesture = static_cast<Gesture>(storage.GetInt(GESTURE));
    if (gesture == Gesture::None) return;
    const ImGuiIO& io = ImGui::GetIO();
    if (!io.MouseDown[0]) {
        storage.SetInt(GESTURE, static_cast<int>(Gesture::None));
        return;
    }
    const ImVec2 moved(io.MousePos.x - io.MouseClickedPos[0].x,
                       io.MousePos.y - io.MouseClickedPos[0].y);
    if (gesture == Gesture::Move) {
        placement.position =
            ImVec2(storage.GetFloat(START_X) + moved.x, storage.GetFloat(START_Y) + moved.y);
        return;
    }
    const auto edge = static_cast<platform::ResizeEdge>(storage.GetInt(GESTURE_EDGE));
    const ImVec2 room(area.position.x + area.size.x - storage.GetFloat(START_X),
                      area.position.y + area.size.y - storage.GetFloat(START_Y));
    if (grows_right(edge)) {
        placement.size.x =
            std::max(std::min(storage.GetFloat(START_WIDTH) + moved.x, room.x), min_size.x);
    }
    if (grows_down(edge)) {
        placement.size.y =
            std::max(std::min(storage.GetFloat(START_HEIGHT) + moved.y, room.y), min_size.y);
    }
}

// Where an opening puts the window: at the stored position, or in the middle of the main
// window. (A place on another screen is then brought into view with the rest.)
ImVec2 opening_position(const platform::SecondWindowOptions& options, ImVec2 size,
                        ImVec2 desktop_origin, const tk::ScreenRect& area) {
    if (options.outer_position) {
        return ImVec2((*options.outer_position)[0] - desktop_origin.x,
                      (*options.outer_position)[1] - desktop_origin.y);
    }
    return ImVec2(area.position.x + (area.size.x - size.x) * 0.5f,
                  area.position.y + (area.size.y - size.y) * 0.5f);
}

// The frame the widget is drawn with inside the main window: moves and resizes follow the
// mouse here, positions are told in desktop points, and the rest goes to the main window's
// frame. Minimising is left out: it would hide the widget with the main window.
class InMainWindowFrame final : public platform::Frame {
public:
    InMainWindowFrame(platform::Frame& main, ImVec2 desktop_origin)
        : main_(main),
          storage_(*ImGui::GetStateStorage()),
          position_(ImGui::GetWindowPos()),
          size_(ImGui::GetWindowSize()),
          desktop_origin_(desktop_origin) {}

    std::span<const platform::KeyPress> key_presses() const override { return main_.key_presses(); }
    platform::Modifiers modifiers() const override { return main_.modifiers(); }
    void close_window() override {}
    void request_repaint() override { main_.request_repaint(); }
    void minimize_window() override {}
    void set_maximized(bool) override {}
    bool is_maximized() const override { return false; }
    void start_drag() override { start(Gesture::Move, platform::ResizeEdge::Right); }
    void begin_resize(platform::ResizeEdge edge) override { start(Gesture::Resize, edge); }
    std::optional<std::array<float, 2>> outer_position() const override {
        return std::array{desktop_origin_.x + position_.x, desktop_origin_.y + position_.y};
    }
    platform::SecondWindowState show_second_window(const platform::SecondWindowOptions&,
                                                   const platform::SecondWindowContents&) override {
        return {};
    }

private:
    void start(Gesture gesture, platform::ResizeEdge edge) {
        storage_.SetInt(GESTURE, static_cast<int>(gesture));
        storage_.SetInt(GESTURE_EDGE, static_cast<int>(edge));
        storage_.SetFloat(START_X, position_.x);
        storage_.SetFloat(START_Y, position_.y);
        storage_.SetFloat(START_WIDTH, size_.x);
        storage_.SetFloat(START_HEIGHT, size_.y);
    }

    platform::Frame& main_;
    ImGuiStorage& storage_;
    ImVec2 position_;
    ImVec2 size_;
    ImVec2 desktop_origin_;
};

}  // namespace

void show_widget_in_main_window(AppState& app, Ui& main_ui,
                                const platform::SecondWindowOptions& options) {
    // The title bar is as high as a framed item in the font the window begins with.
    const float title_bar = ImGui::GetFrameHeight();
    const ImVec2 min_size(options.min_inner_size[0], options.min_inner_size[1] + title_bar);
    // Never smaller than its minimum, as the system keeps its own window.
    Placement placement{
        std::nullopt,
        ImVec2(std::max(options.inner_size[0], options.min_inner_size[0]),
               std::max(options.inner_size[1], options.min_inner_size[1]) + title_bar)};
    const std::array<float, 2> origin =
        main_ui.frame.outer_position().value_or(std::array{0.0f, 0.0f});
    const ImVec2 desktop_origin(origin[0], origin[1]);
    const tk::ScreenRect area = tk::main_window_area();
    ImGuiWindow* existing = ImGui::FindWindowByName(options.title.c_str());
    if (!app.widget_position_restored) {
        app.widget_position_restored = true;
        placement.position = opening_position(options, placement.size, desktop_origin, area);
        if (existing != nullptr) {
            existing->StateStorage.SetInt(GESTURE, static_cast<int>(Gesture::None));
        }
    } else if (existing != nullptr) {
        follow_gesture(existing->StateStorage, placement, min_size, area);
    }
    // Wholly on the main window, like every floating window, also after the main window shrank.
    const ImVec2 wanted =
        placement.position.value_or(existing != nullptr ? existing->Pos : area.position);
    const tk::ScreenRect shown = tk::fit_inside({wanted, placement.size}, area);
    ImGui::SetNextWindowSize(shown.size);
    if (placement.position || shown.position.x != wanted.x || shown.position.y != wanted.y) {
        ImGui::SetNextWindowPos(shown.position);
    }
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(WINDOW_PADDING, WINDOW_PADDING));
    ImGui::Begin(options.title.c_str(), nullptr, WINDOW_FLAGS);
    ImGui::PopStyleVar();
    InMainWindowFrame frame(main_ui.frame, desktop_origin);
    Ui ui{main_ui.gui, frame};
    // Shrunk only for a main window too small for it, the window keeps the size it asks for:
    // that is the user's, which a later opening in its own window shows again.
    show_widget(app, ui, frame, options.outer_position.has_value(),
                {placement.size.x, placement.size.y - title_bar});
    ImGui::End();
}

}  // namespace kx::widget
