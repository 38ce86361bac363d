#include "kx/ui/toolkit/text.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "kx/ui/toolkit/layout.hpp"

namespace kx::tk {
namespace {

// How far the second pass of strong text is shifted: enough to thicken the strokes, too little
// to blur them.
constexpr float kStrongOffset = 0.5f;

ImVec2 measure(ImFont* font, float size, std::string_view text) {
    if (font == nullptr) font = ImGui::GetFont();
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
}

platform::GlyphSet glyph_set_of(const TextStyle& style) {
    if (style.number && style.size >= AMOUNT_TEXT_SIZE) return platform::GlyphSet::Amounts;
    return style.display ? platform::GlyphSet::Drawn : platform::GlyphSet::All;
}

}  // namespace

ImFont* style_font(platform::GuiContext& gui, const TextStyle& style) {
    const auto family =
        style.number ? platform::FontFamily::Monospace : platform::FontFamily::Proportional;
    return gui.font(family, style.size, glyph_set_of(style));
}

ImFont* style_font(Ui& ui, const TextStyle& style) {
    return style_font(ui.gui, style);
}

void prepare_fonts(platform::GuiContext& gui, std::span<const TextStyle> styles) {
    for (const TextStyle& style : styles) (void)style_font(gui, style);
}

void prepare_fonts(Ui& ui, std::span<const TextStyle> styles) {
    prepare_fonts(ui.gui, styles);
}

void prepare_text(platform::GuiContext& gui, const TextStyle& style, std::string_view text) {
    (void)style_font(gui, style);
    gui.add_characters(glyph_set_of(style), text);
}

void draw_text_at(Ui& ui, ImDrawList& list, ImVec2 pos, std::string_view text,
                  const TextStyle& style) {
    // A character the font was not given (a new currency symbol) draws from the next frame on.
    ui.gui.add_characters(glyph_set_of(style), text);
    ImFont* font = style_font(ui, style);
    if (font == nullptr) font = ImGui::GetFont();
    const ImU32 color = to_imgui_u32(style.color);
    const char* begin = text.data();
    const char* end = begin + text.size();
    list.AddText(font, style.size, pos, color, begin, end);
    if (style.strong) {
        list.AddText(font, style.size, ImVec2(pos.x + kStrongOffset, pos.y), color, begin, end);
    }
}

StyleScope::StyleScope(Ui& ui, const TextStyle& style) {
    ImFont* font = style_font(ui, style);
    font_pushed_ = font != nullptr;
    if (font_pushed_) ImGui::PushFont(font);
    ImGui::PushStyleColor(ImGuiCol_Text, to_imgui_vec4(style.color));
}

StyleScope::~StyleScope() {
    ImGui::PopStyleColor();
    if (font_pushed_) ImGui::PopFont();
}

float text_width(Ui& ui, std::string_view text, const TextStyle& style) {
    return measure(style_font(ui, style), style.size, text).x + (style.strong ? kStrongOffset : 0);
}

float text_height(Ui&, const TextStyle& style) {
    return style.size;
}

void text(Ui& ui, std::string_view label, const TextStyle& style) {
    const ImVec2 size(text_width(ui, label, style), style.size);
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    ImGui::ItemSize(size);
    if (!ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + size.x, pos.y + size.y)), 0)) return;
    draw_text_at(ui, *ImGui::GetWindowDrawList(), pos, label, style);
}

void text_wrapped(Ui& ui, std::string_view label, const TextStyle& style) {
    StyleScope scope(ui, style);
    ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(label.data(), label.data() + label.size());
    ImGui::PopTextWrapPos();
}

void text_right(Ui& ui, std::string_view label, const TextStyle& style) {
    const float width = text_width(ui, label, style);
    align_right(width);
    text(ui, label, style);
}

bool text_in_width(Ui& ui, std::string_view label, const TextStyle& style, float width,
                   Align align) {
    ImFont* font = style_font(ui, style);
    const auto width_of = [&](std::string_view part) {
        return measure(font, style.size, part).x + (style.strong ? kStrongOffset : 0);
    };
    const Fit fit = fit_text(label, width, width_of);
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const ImVec2 size(std::max(width, 0.0f), style.size);
    ImGui::ItemSize(size);
    const ImRect cell(pos, ImVec2(pos.x + size.x, pos.y + size.y));
    if (!ImGui::ItemAdd(cell, 0)) return fit.cut;
    ImDrawList& list = *ImGui::GetWindowDrawList();
    if (!fit.cut) {
        const float shift = align == Align::Right ? width - width_of(label) : 0.0f;
        draw_text_at(ui, list, ImVec2(pos.x + std::max(shift, 0.0f), pos.y), label, style);
        return false;
    }
    std::string shown(label.substr(0, fit.length));
    shown += ELLIPSIS;
    const float shift = align == Align::Right ? width - width_of(shown) : 0.0f;
    list.PushClipRect(cell.Min, cell.Max, true);
    draw_text_at(ui, list, ImVec2(pos.x + std::max(shift, 0.0f), pos.y), shown, style);
    list.PopClipRect();
    if (ImGui::IsItemHovered()) {
        ImGui::BeginTooltip();
        ImGui::PushTextWrapPos(ImGui::GetFontSize() * 35.0f);
        ImGui::TextUnformatted(label.data(), label.data() + label.size());
        ImGui::PopTextWrapPos();
        ImGui::EndTooltip();
    }
    return true;
}

}  // namespace kx::tk
