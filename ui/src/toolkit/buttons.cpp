/*
 * Builds and draws the toolkit's styled buttons. The add_* functions and title_button_look only
 * fill in a StyledButton: label, text style, fill, stroke, rounding and minimum size. place_button
 * measures that description, draws an ImGui button in those colours, and paints the label over it
 * itself. add_title_button and add_icon_button pair a look with place_button and a hover tooltip.
 */
#include "kx/ui/toolkit/buttons.hpp"

#include "kx/ui/toolkit/layout.hpp"

namespace kx::tk {
namespace {

constexpr Rgba kWhite{0xFF, 0xFF, 0xFF, 0xFF};
constexpr Rgba kIconAccentDark{0x3B, 0x8D, 0xFF, 0xFF};
constexpr Rgba kIconBorderDark{0x2A, 0x38, 0x52, 0xFF};
constexpr Rgba kIconAccentLight{0x25, 0x63, 0xEB, 0xFF};
constexpr Rgba kIconBorderLight{0xD9, 0xD2, 0xC4, 0xFF};

// The tooltip attaches to the last item, which is the button just placed.
bool place_with_tooltip(Ui& ui, const StyledButton& button, std::string_view tooltip) {
    const bool clicked = place_button(ui, button);
    item_tooltip(tooltip);
    return clicked;
}

}  // namespace

StyledButton add_secondary_button(std::string_view label, const ThemeColors& colors) {
    // The 64×34 minimum keeps short labels such as "A+" at a steady size.
    return {label, strong_style(15.5f, colors.text2), colors.surface2, colors.border, 6.0f,
            ImVec2(64.0f, 34.0f)};
}

StyledButton add_primary_button(std::string_view label, Rgba color) {
    return {label, strong_style(15.5f, kWhite), color, color, 6.0f, ImVec2(74.0f, 32.0f)};
}

StyledButton add_ordinary_button(std::string_view label, const ThemeColors& colors) {
    // An ordinary button has no minimum size and uses the style's own rounding. Its flag makes
    // place_button leave the style's button colours as they are.
    StyledButton button{label,         text_style(14.0f, colors.text),  colors.surface2,
                        colors.border, ImGui::GetStyle().FrameRounding, ImVec2(0.0f, 0.0f)};
    button.ordinary = true;
    return button;
}

ImVec2 button_size(Ui& ui, const StyledButton& button) {
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    const ImVec2 natural(text_width(ui, button.label, button.text) + padding.x * 2.0f,
                         text_height(ui, button.text) + padding.y * 2.0f);
    // Each axis takes the larger of the natural and minimum size. With a label 20 wide and 8
    // padding on each side, the natural width is 36, so the 64 minimum wins.
    return at_least(natural, button.min_size);
}

bool place_button(Ui& ui, const StyledButton& button, bool enabled) {
    const ImVec2 size = button_size(ui, button);
    // This count must match the pushes below so the pop at the end leaves the colour stack
    // balanced.
    const int colors_pushed = button.ordinary ? 0 : 4;
    if (!button.ordinary) {
        const ImVec4 fill = to_imgui_vec4(button.fill);
        ImGui::PushStyleColor(ImGuiCol_Button, fill);
        // Hovered and pressed use the plain fill, so the button keeps one colour while hovered or
        // held.
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, fill);
        ImGui::PushStyleColor(ImGuiCol_ButtonActive, fill);
        ImGui::PushStyleColor(ImGuiCol_Border, to_imgui_vec4(button.stroke));
    }
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, button.rounding);
    // The disabled scope is always opened and always closed, even for enabled buttons.
    ImGui::BeginDisabled(!enabled);
    bool clicked = false;
    {
        StyleScope style(ui, button.text);
        // The label is drawn by hand below so that the strong look matches every other label.
        ImGui::PushID(button.label.data(), button.label.data() + button.label.size());
        const ImVec2 pos = ImGui::GetCursorScreenPos();
        clicked = ImGui::Button("##knop", size);
        const float label_width = text_width(ui, button.label, button.text);
        const float inner = ImGui::GetStyle().FramePadding.x;
        // text_align places the label between the paddings: 0 at the left, 0.5 centred, 1 at the
        // right. With size 64, padding 4, label 20 and align 0.5, the label starts at pos.x + 4 +
        // (64 - 8 - 20) * 0.5, which is pos.x + 22. It is centred vertically.
        const ImVec2 text_pos(pos.x + inner + (size.x - 2.0f * inner - label_width) * button.text_align,
                              pos.y + (size.y - text_height(ui, button.text)) * 0.5f);
        TextStyle look = button.text;
        // The hand-drawn label is faded by the style's disabled alpha to match the disabled
        // button.
        if (!enabled) look.color = scale_color(look.color, ImGui::GetStyle().DisabledAlpha);
        draw_text_at(ui, *ImGui::GetWindowDrawList(), text_pos, button.label, look);
        ImGui::PopID();
    }
    ImGui::EndDisabled();
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(colors_pushed);
    // A disabled button never reports a click.
    return clicked && enabled;
}

// The close button gets larger text in the theme's red; both looks keep at least a 44×44 square.
StyledButton title_button_look(std::string_view label, const ThemeColors& colors, bool close) {
    return {label,
            close ? strong_style(18.0f, colors.red) : strong_style(16.0f, colors.text2),
            colors.surface2,
            colors.border,
            5.0f,
            ImVec2(44.0f, 44.0f)};
}

bool add_title_button(Ui& ui, std::string_view label, std::string_view tooltip,
                      const ThemeColors& colors, bool close) {
    return place_with_tooltip(ui, title_button_look(label, colors, close), tooltip);
}

bool add_icon_button(Ui& ui, std::string_view label, std::string_view tooltip,
                     const ThemeColors& colors, bool dark, bool active, bool danger) {
    const Rgba accent = dark ? kIconAccentDark : kIconAccentLight;
    const Rgba border = dark ? kIconBorderDark : kIconBorderLight;
    // danger outranks active, and active outranks the default text colour.
    const Rgba text_color = danger ? colors.red : active ? colors.cyan : colors.text2;
    const StyledButton button{label,
                              strong_style(14.0f, text_color),
                              active ? scale_color(accent, 0.18f) : colors.surface2,
                              active ? accent : border,
                              5.0f,
                              ImVec2(44.0f, 44.0f)};
    return place_with_tooltip(ui, button, tooltip);
}

void item_tooltip(std::string_view text) {
    // Nothing is shown for empty text or when the last item isn't hovered.
    if (text.empty() || !ImGui::IsItemHovered()) return;
    ImGui::BeginTooltip();
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::EndTooltip();
}

}  // namespace kx::tk
