// Drives one tool window in process: drawn at the top-left corner of a screen of 1280 x 800
// points (or of the size given), with the pointer moved and clicked a frame at a time.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <functional>
#include <numeric>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drawn_text.hpp"
#include "kx/ui/theme.hpp"
#include "screen_harness.hpp"

namespace kx::test {

class WindowDriver {
public:
    explicit WindowDriver(std::function<void(Ui&)> show, ImVec2 screen = ImVec2(1280, 800))
        : show_(std::move(show)), screen_(screen) {}

    // Draws with the program's own fonts, which hold every character a label may draw (the
    // toolkit's built-in font draws "?" for most beyond ASCII).
    void use_program_fonts(double zoom = 1.0) { apply_theme(harness_.gui, "dark", zoom, true); }

    void draw() {
        harness_.run_bare(
            [&](Ui& ui) {
                ImGui::SetNextWindowPos(ImVec2(0, 0));
                show_(ui);
            },
            screen_);
    }

    // The vertical centres of the items met along a vertical line from y = from to y = to, one
    // per item, top to bottom.
    std::vector<float> items_along(float x, float from, float to) {
        std::vector<float> centres;
        ImGuiID current = 0;
        float first_y = from;
        for (float y = from; y < to; y += 2) {
            harness_.move_mouse(ImVec2(x, y));
            draw();
            const ImGuiID hovered = ImGui::GetCurrentContext()->HoveredId;
            if (hovered != current && current != 0) centres.push_back((first_y + y - 2) / 2);
            if (hovered != current) first_y = y;
            current = hovered;
        }
        return centres;
    }

    // The first and last x of each item met along a horizontal line at y, left to right.
    std::vector<std::pair<float, float>> items_across(float y, float from, float to) {
        std::vector<std::pair<float, float>> spans;
        ImGuiID current = 0;
        for (float x = from; x < to; x += 2) {
            harness_.move_mouse(ImVec2(x, y));
            draw();
            const ImGuiID hovered = ImGui::GetCurrentContext()->HoveredId;
            if (hovered != 0 && hovered != current) spans.emplace_back(x, x);
            if (hovered != 0) spans.back().second = x;
            current = hovered;
        }
        return spans;
    }

    // Where the pointer meets the item of that id, searching the area in steps of step points
    // row by row; none when it is nowhere in the area.
    std::optional<ImVec2> find_item(ImGuiID id, ImRect area, float step = 4) {
        for (float y = area.Min.y; y < area.Max.y; y += step) {
            for (float x = area.Min.x; x < area.Max.x; x += step) {
                harness_.move_mouse(ImVec2(x, y));
                draw();
                if (ImGui::GetCurrentContext()->HoveredId == id) return ImVec2(x, y);
            }
        }
        return std::nullopt;
    }

    void click(ImVec2 point) {
        harness_.click_in_frames(point, [&] { draw(); });
    }

    // The tooltip shown while the pointer rests on point: its rows joined, without blanks.
    std::string tooltip_at(ImVec2 point) {
        harness_.move_mouse(point);
        draw();
        draw();
        const std::vector<std::string> rows = drawn_tooltip_rows();
        return std::accumulate(rows.begin(), rows.end(), std::string());
    }

private:
    std::function<void(Ui&)> show_;
    ImVec2 screen_;
    ScreenHarness harness_;
};

}  // namespace kx::test
