// Reads back the text a frame drew, from a window's draw list: a glyph's quad is known by the
// texture coordinates of its corners in the font atlas. What a user sees, clipping and cutting
// included, without a renderer: a glyph whose middle its draw command clips away is not seen.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kx::test {

// One row of drawn text, the box its glyphs cover and the sizes of its largest and smallest
// glyphs, in screen points.
struct DrawnRow {
    std::string text;
    ImRect box;
    float size = 0;
    float min_size = 0;
};

// The rows of text drawn into the lists, top to bottom, each left to right. Blanks draw no quad
// and so do not appear; a strong label's second pass is read once.
inline std::vector<DrawnRow> drawn_text_rows(const std::vector<const ImDrawList*>& lists) {
    std::map<std::pair<float, float>, std::pair<const ImFontGlyph*, const ImFont*>> glyphs;
    for (const ImFont* font : ImGui::GetIO().Fonts->Fonts) {
        for (const ImFontGlyph& glyph : font->Glyphs) {
            if (glyph.Visible) glyphs[{glyph.U0, glyph.V0}] = {&glyph, font};
        }
    }
    struct Glyph {
        unsigned code_point;
        ImRect box;
        float size;
    };
    // Keyed by the row's top edge, then by x.
    std::map<float, std::map<float, Glyph>> rows;
    for (const ImDrawList* list : lists) {
        const ImVector<ImDrawVert>& vertices = list->VtxBuffer;
        // The clip rectangle each vertex is drawn with.
        std::vector<ImVec4> clip_of(static_cast<std::size_t>(vertices.Size));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            for (unsigned e = 0; e < cmd.ElemCount; ++e) {
                const unsigned index =
                    cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + e)];
                clip_of[index] = cmd.ClipRect;
            }
        }
        for (int i = 0; i + 3 < vertices.Size; ++i) {
            const auto found = glyphs.find({vertices[i].uv.x, vertices[i].uv.y});
            if (found == glyphs.end()) continue;
            const ImFontGlyph& glyph = *found->second.first;
            const ImDrawVert& opposite = vertices[i + 2];
            if (opposite.uv.x != glyph.U1 || opposite.uv.y != glyph.V1) continue;
            const ImVec2 middle((vertices[i].pos.x + opposite.pos.x) / 2,
                                (vertices[i].pos.y + opposite.pos.y) / 2);
            const ImVec4& clip = clip_of[static_cast<std::size_t>(i)];
            const bool seen = middle.x >= clip.x && middle.x <= clip.z && middle.y >= clip.y &&
                              middle.y <= clip.w;
            const float scale = (opposite.pos.y - vertices[i].pos.y) / (glyph.Y1 - glyph.Y0);
            const float top = std::round(vertices[i].pos.y - glyph.Y0 * scale);
            if (seen) {
                rows[top][vertices[i].pos.x] = {glyph.Codepoint,
                                                ImRect(vertices[i].pos, opposite.pos),
                                                scale * found->second.second->FontSize};
            }
            i += 3;
        }
    }
    std::vector<DrawnRow> text;
    for (const auto& [top, row] : rows) {
        DrawnRow line{{}, row.begin()->second.box, 0, row.begin()->second.size};
        float last_x = -1e9f;
        unsigned last = 0;
        for (const auto& [x, glyph] : row) {
            // The toolkit puts glyphs on whole points: the pass half a point on lands on the same
            // or the next point.
            const bool second_pass = glyph.code_point == last && x - last_x <= 1.0f;
            last_x = x;
            last = glyph.code_point;
            line.box.Add(glyph.box);
            line.size = std::max(line.size, glyph.size);
            line.min_size = std::min(line.min_size, glyph.size);
            if (second_pass) continue;
            char bytes[5] = {};
            ImTextCharToUtf8(bytes, glyph.code_point);
            line.text += bytes;
        }
        text.push_back(std::move(line));
    }
    return text;
}

inline std::vector<std::string> drawn_rows(const std::vector<const ImDrawList*>& lists) {
    std::vector<std::string> text;
    for (DrawnRow& row : drawn_text_rows(lists)) text.push_back(std::move(row.text));
    return text;
}

// The draw lists of the window of that name and of the child windows in it (not its popups or
// tooltips, which are windows of their own); none when it was not drawn or not shown in the
// last frame.
inline std::vector<const ImDrawList*> window_draw_lists(const char* window_name) {
    const ImGuiWindow* root = ImGui::FindWindowByName(window_name);
    if (root == nullptr || !root->Active || root->Hidden) return {};
    std::vector<const ImDrawList*> lists;
    for (const ImGuiWindow* window : GImGui->Windows) {
        if (window->RootWindow == root && window->Active) lists.push_back(window->DrawList);
    }
    return lists;
}

// The rows drawn in the last frame by the window of that name and the child windows in it.
inline std::vector<std::string> drawn_rows(const char* window_name) {
    return drawn_rows(window_draw_lists(window_name));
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
