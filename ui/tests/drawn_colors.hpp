// What the last frame drew, read from its draw lists after the frame ended: which colours its
// vertices carry inside an area, and where the vertices of one colour lie.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <optional>
#include <set>

#include "kx/ui/theme.hpp"

namespace kx::test {

// Calls f(vertex) for every vertex of the last frame whose position lies in the area.
template <class F>
void for_each_drawn_vertex(ImVec2 min, ImVec2 max, F&& f) {
    const ImDrawData* data = ImGui::GetDrawData();
    if (data == nullptr) return;
    for (int l = 0; l < data->CmdListsCount; ++l) {
        for (const ImDrawVert& v : data->CmdLists[l]->VtxBuffer) {
            if (v.pos.x >= min.x && v.pos.x <= max.x && v.pos.y >= min.y && v.pos.y <= max.y) f(v);
        }
    }
}

inline std::set<std::uint32_t> colors_drawn(ImVec2 min, ImVec2 max) {
    std::set<std::uint32_t> colors;
    for_each_drawn_vertex(min, max, [&](const ImDrawVert& v) { colors.insert(v.col); });
    return colors;
}

inline bool drawn_in(Rgba color, ImVec2 min, ImVec2 max) {
    return colors_drawn(min, max).contains(to_imgui_u32(color));
}

// True when a vertex in the area carries the colour at the given opacity, give or take a step
// of rounding in each channel (the toolkit stores colours with straight alpha).
inline bool drawn_faded(Rgba color, float opacity, ImVec2 min, ImVec2 max) {
    const ImU32 wanted = ImGui::ColorConvertFloat4ToU32(
        ImVec4(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, opacity));
    bool found = false;
    for_each_drawn_vertex(min, max, [&](const ImDrawVert& v) {
        bool near = true;
        for (int shift = 0; shift < 32; shift += 8) {
            const int a = static_cast<int>((v.col >> shift) & 0xFF);
            const int b = static_cast<int>((wanted >> shift) & 0xFF);
            near = near && a - b <= 2 && b - a <= 2;
        }
        found = found || near;
    });
    return found;
}

// The rectangle the vertices of one colour cover; none when nothing of it was drawn.
inline std::optional<ImRect> extent_of(Rgba color, ImVec2 min, ImVec2 max) {
    std::optional<ImRect> extent;
    for_each_drawn_vertex(min, max, [&](const ImDrawVert& v) {
        if (v.col != to_imgui_u32(color)) return;
        if (!extent) extent = ImRect(v.pos, v.pos);
        extent->Add(v.pos);
    });
    return extent;
}

}  // namespace kx::test
