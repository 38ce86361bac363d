#include "kx/ui/theme.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kx/platform/files.hpp"
#include "kx/platform/font_files.hpp"

namespace kx {
namespace {

// Both windows show one theme, so one record of it serves every toolkit context.
const ThemeColors* g_installed_colors = &DARK_COLORS;

using platform::FontFamily;
using platform::FontStyle;

struct FontEntry {
    const char* name;
    FontStyle style;
    std::vector<const char*> preferred;
};

// In registration order. The Windows font folder comes first; where it does not exist the
// system's stand-ins are tried after it.
const FontEntry kFonts[] = {
    {"Govde", FontStyle::Regular, {"C:/Windows/Fonts/segoeui.ttf"}},
    {"Baslik", FontStyle::SemiBold, {"C:/Windows/Fonts/seguisb.ttf"}},
    {"Sayi", FontStyle::Monospace, {"C:/Windows/Fonts/consola.ttf", "C:/Windows/Fonts/lucon.ttf"}},
    {"Sembol", FontStyle::Symbol, {"C:/Windows/Fonts/seguisym.ttf", "C:/Windows/Fonts/segsym.ttf"}},
};

// The first candidate that opens and is not empty; nothing when none does.
std::optional<platform::MappedFile> open_first_font(const FontEntry& entry) {
    std::vector<std::filesystem::path> candidates(entry.preferred.begin(), entry.preferred.end());
    for (auto& stand_in : platform::system_font_stand_ins(entry.style)) {
        candidates.push_back(std::move(stand_in));
    }
    for (const auto& path : candidates) {
        if (auto file = platform::map_file(path); file && !file->bytes().empty()) {
            return std::move(*file);
        }
    }
    return std::nullopt;
}

// A family lists names whose files may not read; the context skips those, so text falls back
// to the next font of its family and at worst to the toolkit's built-in one.
void load_fonts_into(platform::GuiContext& gui) {
    for (const FontEntry& entry : kFonts) {
        gui.register_font(entry.name, [&entry] { return open_first_font(entry); });
    }
    gui.set_family(FontFamily::Proportional, {"Baslik", "Govde", "Sembol"});
    gui.set_family(FontFamily::Monospace, {"Sayi", "Sembol"});
}

void apply_colors(ImGuiStyle& style, const ThemeColors& c, bool light) {
    if (light) {
        ImGui::StyleColorsLight(&style);
    } else {
        ImGui::StyleColorsDark(&style);
    }
    ImVec4* col = style.Colors;
    const auto set = [&](ImGuiCol slot, Rgba color) { col[slot] = to_imgui_vec4(color); };
    const Rgba transparent{0, 0, 0, 0};
    const Rgba hovered = scale_color(c.accent, 0.18f);
    const Rgba active = scale_color(c.accent, 0.32f);
    const Rgba open = scale_color(c.accent, 0.24f);

    // Labels and frames that do nothing draw in text2 without outline. The toolkit has one text
    // colour for labels and controls alike: its fields and combo boxes take text from the
    // installed set when they are drawn, with their accent outline while hovered.
    set(ImGuiCol_Text, c.text2);
    set(ImGuiCol_TextDisabled, c.muted);
    set(ImGuiCol_Separator, transparent);
    set(ImGuiCol_SeparatorHovered, transparent);
    set(ImGuiCol_SeparatorActive, transparent);
    // Widgets at rest, hovered, pressed and open.
    set(ImGuiCol_Border, c.border);
    set(ImGuiCol_BorderShadow, transparent);
    set(ImGuiCol_FrameBg, c.surface2);
    set(ImGuiCol_Button, c.surface2);
    set(ImGuiCol_FrameBgHovered, hovered);
    set(ImGuiCol_ButtonHovered, hovered);
    set(ImGuiCol_HeaderHovered, hovered);
    set(ImGuiCol_FrameBgActive, active);
    set(ImGuiCol_ButtonActive, active);
    set(ImGuiCol_HeaderActive, active);
    set(ImGuiCol_Header, open);
    set(ImGuiCol_Tab, c.surface2);
    set(ImGuiCol_TabHovered, hovered);
    set(ImGuiCol_TabActive, open);
    // Selection.
    set(ImGuiCol_TextSelectedBg, scale_color(c.accent, 0.35f));
    set(ImGuiCol_CheckMark, c.accent);
    set(ImGuiCol_SliderGrab, c.accent);
    set(ImGuiCol_SliderGrabActive, c.accent);
    set(ImGuiCol_NavHighlight, c.accent);
    set(ImGuiCol_DragDropTarget, c.amber);
    set(ImGuiCol_PlotLines, c.accent);
    set(ImGuiCol_PlotHistogram, c.accent);
    set(ImGuiCol_TableRowBgAlt, light ? scale_color(c.surface2, 0.8f) : c.surface2);
    set(ImGuiCol_ScrollbarBg, c.surface2);
    // Windows and menus.
    set(ImGuiCol_WindowBg, c.surface);
    set(ImGuiCol_PopupBg, c.surface);
    set(ImGuiCol_ChildBg, transparent);
    set(ImGuiCol_TitleBg, c.surface);
    set(ImGuiCol_TitleBgActive, c.surface);
    set(ImGuiCol_TitleBgCollapsed, c.surface);
    set(ImGuiCol_MenuBarBg, c.bg);
}

void apply_spacing(ImGuiStyle& style) {
    style.FrameRounding = 6.0f;
    style.GrabRounding = 6.0f;
    style.TabRounding = 6.0f;
    style.ChildRounding = 6.0f;
    style.ScrollbarRounding = 6.0f;
    style.FrameBorderSize = 1.0f;
    style.WindowRounding = 10.0f;
    style.WindowBorderSize = 1.0f;
    style.PopupRounding = 8.0f;
    style.PopupBorderSize = 1.0f;
    style.ItemSpacing = ImVec2(8.0f, 6.0f);
    style.WindowPadding = ImVec2(10.0f, 10.0f);
    // Buttons keep an inner margin of 10 x 4 and are at least 26 points high: with 14-point
    // text that is 6 points above and below.
    style.FramePadding = ImVec2(10.0f, 6.0f);
}

}  // namespace

bool is_light_theme(std::string_view theme) noexcept {
    return theme == "light";
}

const ThemeColors& theme_colors(std::string_view theme) noexcept {
    return is_light_theme(theme) ? LIGHT_COLORS : DARK_COLORS;
}

Rgba scale_color(Rgba color, float k) noexcept {
    const auto scale = [k](std::uint8_t channel) {
        const float scaled = std::floor(static_cast<float>(channel) * k + 0.5f);
        return static_cast<std::uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
    };
    return {scale(color.r), scale(color.g), scale(color.b), scale(color.a)};
}

ImVec4 to_imgui_vec4(Rgba color) noexcept {
    if (color.a == 0) return ImVec4(0, 0, 0, 0);
    const float alpha = static_cast<float>(color.a) / 255.0f;
    const auto straight = [&](std::uint8_t channel) {
        return std::min(1.0f, static_cast<float>(channel) / 255.0f / alpha);
    };
    return ImVec4(straight(color.r), straight(color.g), straight(color.b), alpha);
}

std::uint32_t to_imgui_u32(Rgba color) noexcept {
    return ImGui::ColorConvertFloat4ToU32(to_imgui_vec4(color));
}

void apply_theme(platform::GuiContext& gui, std::string_view theme, double zoom, bool load_fonts) {
    gui.make_current();
    ImGuiStyle& style = ImGui::GetStyle();
    g_installed_colors = &theme_colors(theme);
    apply_colors(style, *g_installed_colors, is_light_theme(theme));
    apply_spacing(style);
    gui.set_zoom(static_cast<float>(zoom));
    if (load_fonts) load_fonts_into(gui);
}

const ThemeColors& installed_theme_colors() noexcept {
    return *g_installed_colors;
}

std::array<float, 4> clear_color_for(std::string_view theme) noexcept {
    const Rgba bg = theme_colors(theme).bg;
    return {bg.r / 255.0f, bg.g / 255.0f, bg.b / 255.0f, 1.0f};
}

Rgba background_band_color(int band, bool dark) noexcept {
    const Rgba top = dark ? Rgba{0x0D, 0x18, 0x30, 255} : Rgba{0xFF, 0xFD, 0xF8, 255};
    const Rgba bottom = dark ? Rgba{0x08, 0x0E, 0x1B, 255} : Rgba{0xF2, 0xED, 0xE1, 255};
    const float t = (static_cast<float>(band) + 0.5f) / BACKGROUND_BANDS;
    const auto mix = [t](std::uint8_t from, std::uint8_t to) {
        const float value = from + (static_cast<float>(to) - from) * t;
        return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 255.0f));
    };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
}

Rgba background_grid_color(bool dark) noexcept {
    return dark ? Rgba{4, 6, 9, 11} : Rgba{4, 4, 3, 9};
}

void paint_background(ImDrawList& draw_list, const ImVec2& min, const ImVec2& max, bool dark) {
    const float height = max.y - min.y;
    for (int band = 0; band < BACKGROUND_BANDS; ++band) {
        const float top = min.y + height * static_cast<float>(band) / BACKGROUND_BANDS;
        const float bottom = min.y + height * static_cast<float>(band + 1) / BACKGROUND_BANDS;
        draw_list.AddRectFilled(ImVec2(min.x, top), ImVec2(max.x, bottom),
                                to_imgui_u32(background_band_color(band, dark)));
    }
    const std::uint32_t line = to_imgui_u32(background_grid_color(dark));
    for_each_grid_offset(max.x - min.x, [&](float x) {
        draw_list.AddRectFilled(ImVec2(min.x + x, min.y), ImVec2(min.x + x + 1.0f, max.y), line);
    });
    for_each_grid_offset(height, [&](float y) {
        draw_list.AddRectFilled(ImVec2(min.x, min.y + y), ImVec2(max.x, min.y + y + 1.0f), line);
    });
}

}  // namespace kx
