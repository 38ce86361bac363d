// Reads back the text a frame drew, from a window's draw list: a glyph's quad is known by the
// texture coordinates of its corners in the font atlas. What a user sees, clipping and cutting
// included, without a renderer.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kx::test {

// The rows of text drawn into the lists, top to bottom, each left to right. Blanks draw no quad
// and so do not appear; a strong label's second pass is read once.
inline std::vector<std::string> drawn_rows(const std::vector<const ImDrawList*>& lists) {
    std::map<std::pair<float, float>, const ImFontGlyph*> glyphs;
    for (const ImFont* font : ImGui::GetIO().Fonts->Fonts) {
        for (const ImFontGlyph& glyph : font->Glyphs) {
            if (glyph.Visible) glyphs[{glyph.U0, glyph.V0}] = &glyph;
        }
    }
    // Keyed by the row's top edge, then by x.
    std::map<float, std::map<float, unsigned>> rows;
    for (const ImDrawList* list : lists) {
        const ImVector<ImDrawVert>& vertices = list->VtxBuffer;
        for (int i = 0; i + 3 < vertices.Size; ++i) {
            const auto found = glyphs.find({vertices[i].uv.x, vertices[i].uv.y});
            if (found == glyphs.end()) continue;
            const ImFontGlyph& glyph = *found->second;
            const ImDrawVert& opposite = vertices[i + 2];
            if (opposite.uv.x != glyph.U1 || opposite.uv.y != glyph.V1) continue;
            const float scale = (opposite.pos.y - vertices[i].pos.y) / (glyph.Y1 - glyph.Y0);
            const float top = std::round(vertices[i].pos.y - glyph.Y0 * scale);
            rows[top][vertices[i].pos.x] = glyph.Codepoint;
            i += 3;
        }
    }
    std::vector<std::string> text;
    for (const auto& [top, row] : rows) {
        std::string line;
        float last_x = -1e9f;
        unsigned last = 0;
        for (const auto& [x, code_point] : row) {
            // The toolkit puts glyphs on whole points: the pass half a point on lands on the same
            // or the next point.
            const bool second_pass = code_point == last && x - last_x <= 1.0f;
            last_x = x;
            last = code_point;
            if (second_pass) continue;
            char bytes[5] = {};
            ImTextCharToUtf8(bytes, code_point);
            line += bytes;
        }
        text.push_back(std::move(line));
    }
    return text;
}

// The rows drawn in the last frame by the window of that name and the child windows in it
// (not its popups or tooltips, which are windows of their own); none when it was not drawn or
// not shown.
inline std::vector<std::string> drawn_rows(const char* window_name) {
    const ImGuiWindow* root = ImGui::FindWindowByName(window_name);
    if (root == nullptr || !root->Active || root->Hidden) return {};
    std::vector<const ImDrawList*> lists;
    for (const ImGuiWindow* window : GImGui->Windows) {
        if (window->RootWindow == root && window->Active) lists.push_back(window->DrawList);
    }
    return drawn_rows(lists);
}

// The rows of the tooltip shown in the last frame.
inline std::vector<std::string> drawn_tooltip_rows() {
    return drawn_rows("##Tooltip_00");
}

// The text without its blanks, as drawn_rows reads it.
inline std::string without_blanks(std::string_view text) {
    std::string kept;
    for (char c : text) {
        if (c != ' ') kept += c;
    }
    return kept;
}

}  // namespace kx::test
