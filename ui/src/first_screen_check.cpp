/*
 * Judges whether a captured frame really shows text at the brand and mode-title places. In each
 * picture the most common colour is taken as the background. A pixel stands out when it differs
 * from both that background and the clear colour. A picture shows text when at least one pixel in
 * kTextShare stands out. FirstScreenJudge counts blank frames in a row: it holds them back until
 * kBlankFramesOfAFailedRenderer is reached, then returns the reason as an error.
 */
#include "kx/ui/first_screen_check.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>
#include <utility>

namespace kx {
namespace {

using Rgb = std::array<int, 3>;

// Far more than a gradient's bands or the grid's tint differ by, far less than text from the
// colour behind it.
constexpr int kDistinct = 48;

// Text covers a good part of the box it is drawn in; a few stray pixels do not make text.
constexpr std::size_t kTextShare = 100;  // at least one pixel in this many

Rgb pixel_at(const platform::Picture& picture, std::size_t index) {
    const std::uint8_t* p = picture.rgba.data() + index * 4;
    return {p[0], p[1], p[2]};
}

// Colours differ when any single channel differs by more than kDistinct; for example (0,0,0) and
// (40,40,40) match, while (49,0,0) differs from (0,0,0).
bool differs(const Rgb& a, const Rgb& b) {
    for (std::size_t i = 0; i < 3; ++i) {
        if (std::abs(a[i] - b[i]) > kDistinct) return true;
    }
    return false;
}

Rgb most_common(const platform::Picture& picture, std::size_t pixels) {
    std::unordered_map<std::uint32_t, std::size_t> counts;
    std::uint32_t best = 0;
    std::size_t best_count = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const Rgb c = pixel_at(picture, i);
        // Red, green and blue are packed into one 24-bit key. On a tie, the colour that first
        // reached the top count wins.
        const auto key = static_cast<std::uint32_t>(c[0] << 16 | c[1] << 8 | c[2]);
        const std::size_t n = ++counts[key];
        if (n > best_count) {
            best_count = n;
            best = key;
        }
    }
    return {static_cast<int>(best >> 16), static_cast<int>(best >> 8 & 0xFF),
            static_cast<int>(best & 0xFF)};
}

}  // namespace

std::vector<TextPlace> first_screen_text_places(const AppState& app) {
    std::vector<TextPlace> places;
    if (app.brand_drawn) places.push_back({"markanın", *app.brand_drawn});
    if (app.mode_title_drawn) places.push_back({"mod başlığının", *app.mode_title_drawn});
    return places;
}

// Tests against the clip rectangle of the current ImGui window, so it must be called while a
// window is being drawn; a rect reaching past any edge yields nothing.
std::optional<platform::WindowRect> shown_whole(const platform::WindowRect& rect) {
    const ImDrawList& drawing = *ImGui::GetWindowDrawList();
    const ImVec2 clip_min = drawing.GetClipRectMin();
    const ImVec2 clip_max = drawing.GetClipRectMax();
    if (rect.left < clip_min.x || rect.top < clip_min.y || rect.left + rect.width > clip_max.x ||
        rect.top + rect.height > clip_max.y) {
        return std::nullopt;
    }
    return rect;
}

bool shows_text(const platform::Picture& picture, const std::array<float, 4>& clear_color) {
    const std::size_t pixels =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    // An empty picture counts as showing text, so it never makes a frame blank.
    if (pixels == 0) return true;
    Rgb clear;
    for (std::size_t i = 0; i < 3; ++i) {
        // The clear colour is clamped to 0..1 and rounded to 0..255 to compare with the picture's
        // bytes.
        clear[i] = static_cast<int>(std::lround(std::clamp(clear_color[i], 0.0f, 1.0f) * 255));
    }
    const Rgb background = most_common(picture, pixels);
    std::size_t standing_out = 0;
    for (std::size_t i = 0; i < pixels; ++i) {
        const Rgb c = pixel_at(picture, i);
        if (differs(c, clear) && differs(c, background)) ++standing_out;
    }
    // Example: in 2000 pixels, 20 standing out give 2000 ≥ 2000, which is text; 19 are too few.
    return standing_out > 0 && standing_out * kTextShare >= pixels;
}

std::optional<std::string> blank_frame_reason(const std::vector<TextPlace>& places,
                                              const std::vector<platform::Picture>& pictures,
                                              const std::array<float, 4>& clear_color) {
    std::string blank;
    // Places and pictures are paired by index, up to the shorter list.
    for (std::size_t i = 0; i < places.size() && i < pictures.size(); ++i) {
        if (shows_text(pictures[i], clear_color)) continue;
        if (!blank.empty()) blank += " ve ";
        blank += places[i].name;
    }
    if (blank.empty()) return std::nullopt;
    return "çizilen kare boş: " + blank + " yerinde yalnızca arka plan var";
}

std::expected<platform::PictureVerdict, std::string> FirstScreenJudge::judge(
    const std::vector<TextPlace>& places, const std::vector<platform::Picture>& pictures,
    const std::array<float, 4>& clear_color) {
    std::optional<std::string> reason = blank_frame_reason(places, pictures, clear_color);
    if (!reason) {
        // One frame with text resets the run of blank frames.
        blank_in_a_row_ = 0;
        return platform::PictureVerdict::Show;
    }
    // Blank frames are held back rather than shown until the run reaches the limit; then the blank
    // places are reported.
    if (++blank_in_a_row_ < kBlankFramesOfAFailedRenderer) return platform::PictureVerdict::HoldBack;
    return std::unexpected(std::move(*reason));
}

}  // namespace kx
