#include "kx/ui/toolkit/text.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kx/ui/toolkit/layout.hpp"
#include "kx/ui/toolkit/line_breaks.hpp"

namespace kx::tk {
namespace {

// How far the second pass of strong text is shifted: enough to thicken the strokes, too little
// to blur them.
constexpr float kStrongOffset = 0.5f;

ImVec2 measure(ImFont* font, float size, std::string_view text) {
    if (font == nullptr) font = ImGui::GetFont();
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
}

// How wide text is in the style, as draw_text_at draws it.
TextMeasure measure_in(Ui& ui, const TextStyle& style) {
    ImFont* font = style_font(ui, style);
    const float extra = style.strong ? kStrongOffset : 0.0f;
    return [font, size = style.size, extra](std::string_view part) {
        return measure(font, size, part).x + extra;
    };
}

platform::GlyphSet glyph_set_of(const TextStyle& style) {
    if (style.number && (style.amount || style.size >= AMOUNT_TEXT_SIZE)) {
        return platform::GlyphSet::Amounts;
    }
    return style.display ? platform::GlyphSet::Drawn : platform::GlyphSet::All;
}

// The style a step smaller, never below the smallest size: one of shrink_steps.
TextStyle one_step_smaller(TextStyle style, Shrink shrink) {
    style.size = std::max(style.size - shrink.step, shrink.min_size);
    return style;
}

bool cuts_a_word(Ui& ui, std::string_view text, const TextStyle& style, float width) {
    return std::ranges::any_of(break_lines(text, width, measure_in(ui, style)), &WrappedLine::cut);
}

// While the pointer rests on the item placed last, the whole text of a label cut there, in the
// default text style: 35 times its size wide, or as wide as the screen when a word needs it. A
// word wider than the screen (an amount cut in a small window) shrinks the text to fit it, down
// to the smallest size text is drawn at.
void full_text_tooltip(Ui& ui, std::string_view text) {
    if (!ImGui::IsItemHovered()) return;
    ImGui::BeginTooltip();
    TextStyle style = default_text_style();
    const float screen =
        ImGui::GetMainViewport()->WorkSize.x - 2.0f * ImGui::GetStyle().WindowPadding.x;
    float width = std::min(style.size * 35.0f, screen);
    if (cuts_a_word(ui, text, style, width)) {
        width = screen;
        while (style.size > SMALLEST_TEXT_SIZE && cuts_a_word(ui, text, style, width)) {
            style = one_step_smaller(style, {SMALLEST_TEXT_SIZE});
        }
    }
    text_wrapped(ui, text, style, width);
    ImGui::EndTooltip();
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
    return measure_in(ui, style)(text);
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

TextStyle default_text_style() {
    const ImVec4 c = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    const auto byte = [](float v) { return static_cast<std::uint8_t>(v * 255.0f + 0.5f); };
    // The toolkit's size is the font's drawn size times its zoom, which may miss the size asked
    // for by a rounding error; a style's font is found by its exact size.
    const float size = std::round(ImGui::GetFontSize() * 32.0f) / 32.0f;
    return text_style(size, Rgba{byte(c.x), byte(c.y), byte(c.z), byte(c.w)});
}

void text_wrapped(Ui& ui, std::string_view label, const TextStyle& style, float width) {
    if (width <= 0.0f) width = ImGui::GetContentRegionAvail().x;
    const TextMeasure width_of = measure_in(ui, style);
    const std::vector<WrappedLine> lines = break_lines(label, width, width_of);
    std::vector<std::string> shown;
    shown.reserve(lines.size());
    float widest = 0.0f;
    for (const WrappedLine& line : lines) {
        shown.emplace_back(line.text);
        if (line.cut()) shown.back() += ELLIPSIS;
        widest = std::max(widest, width_of(shown.back()));
    }
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const ImVec2 size(widest, style.size * static_cast<float>(lines.size()));
    ImGui::ItemSize(size);
    if (!ImGui::ItemAdd(ImRect(pos, ImVec2(pos.x + size.x, pos.y + size.y)), 0)) return;
    // A long text (the print preview of a batch) draws only the lines in view.
    ImDrawList& list = *ImGui::GetWindowDrawList();
    const float clip_top = list.GetClipRectMin().y;
    const float clip_bottom = list.GetClipRectMax().y;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float y = pos.y + style.size * static_cast<float>(i);
        if (y + style.size < clip_top || y > clip_bottom) continue;
        draw_text_at(ui, list, ImVec2(pos.x, y), shown[i], style);
    }
    // A cut word shows whole while the pointer rests on its line.
    const float row = (ImGui::GetIO().MousePos.y - pos.y) / style.size;
    if (row >= 0.0f && row < static_cast<float>(lines.size())) {
        const WrappedLine& line = lines[static_cast<std::size_t>(row)];
        if (line.cut()) full_text_tooltip(ui, line.cut_word);
    }
}

void text_right(Ui& ui, std::string_view label, const TextStyle& style) {
    const float width = text_width(ui, label, style);
    align_right(width);
    text(ui, label, style);
}

void text_in_width(Ui& ui, std::string_view label, const TextStyle& style, float width,
                   Align align) {
    text_fitted_in_width(ui, label, style, width, {style.size}, align);
}

std::vector<TextStyle> shrink_steps(const TextStyle& style, Shrink shrink) {
    std::vector<TextStyle> steps{style};
    while (steps.back().size > shrink.min_size) {
        steps.push_back(one_step_smaller(steps.back(), shrink));
    }
    return steps;
}

TextStyle fitted_style(Ui& ui, std::string_view text, const TextStyle& style, float width,
                       Shrink shrink) {
    TextStyle fitted = style;
    while (fitted.size > shrink.min_size && text_width(ui, text, fitted) > width) {
        fitted = one_step_smaller(fitted, shrink);
    }
    return fitted;
}

void text_fitted_in_width(Ui& ui, std::string_view label, const TextStyle& style, float width,
                          Shrink shrink, Align align) {
    const ImVec2 pos = ImGui::GetCursorScreenPos();
    const ImVec2 size(std::max(width, 0.0f), style.size);
    ImGui::ItemSize(size);
    const ImVec2 max(pos.x + size.x, pos.y + size.y);
    if (!ImGui::ItemAdd(ImRect(pos, max), 0)) return;
    text_in_box(ui, label, fitted_style(ui, label, style, size.x, shrink), pos, max, align);
}

void text_in_box(Ui& ui, std::string_view label, const TextStyle& style, ImVec2 min, ImVec2 max,
                 Align align) {
    const TextMeasure width_of = measure_in(ui, style);
    const float width = std::max(max.x - min.x, 0.0f);
    const Fit fit = fit_text(label, width, width_of);
    std::string cut_label;
    if (fit.cut) cut_label = std::string(label.substr(0, fit.length)) + std::string(ELLIPSIS);
    const std::string_view shown = fit.cut ? std::string_view(cut_label) : label;
    const float free = std::max(width - width_of(shown), 0.0f);
    const float shift = align == Align::Right ? free : align == Align::Center ? free / 2.0f : 0.0f;
    const ImVec2 pos(min.x + shift, min.y + (max.y - min.y - style.size) / 2.0f);
    ImDrawList& list = *ImGui::GetWindowDrawList();
    if (!fit.cut) {
        draw_text_at(ui, list, pos, shown, style);
        return;
    }
    list.PushClipRect(min, max, true);
    draw_text_at(ui, list, pos, shown, style);
    list.PopClipRect();
    full_text_tooltip(ui, label);
}

void text_on_item(Ui& ui, std::string_view label, const TextStyle& style, Align align,
                  float right_reserve) {
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    const float padding = ImGui::GetStyle().FramePadding.x;
    text_in_box(ui, label, style, ImVec2(min.x + padding, min.y),
                ImVec2(max.x - right_reserve - padding, max.y), align);
}

bool text_selectable(Ui& ui, std::string_view label, const TextStyle& style, bool selected,
                     ImVec2 size, bool span) {
    // The selectable's frame reaches past the cursor on both sides; the text starts at it.
    const float text_x = ImGui::GetCursorScreenPos().x;
    const bool clicked = ImGui::Selectable("##secim", selected,
                                           span ? ImGuiSelectableFlags_SpanAvailWidth : 0, size);
    const ImVec2 min = ImGui::GetItemRectMin();
    const ImVec2 max = ImGui::GetItemRectMax();
    text_in_box(ui, label, style, ImVec2(text_x, min.y), ImVec2(max.x - (text_x - min.x), max.y));
    return clicked;
}

}  // namespace kx::tk
