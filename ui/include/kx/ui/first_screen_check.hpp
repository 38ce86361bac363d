// Whether a drawn frame of the main window shows the first screen. A renderer whose drawing
// fails on this machine (a texture or a descriptor the driver does not take) often reports no
// error at all and only clears the window, so start-up and the self test look at the pixels.
#pragma once

#include <array>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kx/platform/main_window.hpp"
#include "kx/ui/app_state.hpp"

namespace kx {

// A place where the frame draws text, named for the failure text ("markanın").
struct TextPlace {
    std::string_view name;
    platform::WindowRect rect;
};

// The brand and the mode title, where the main window last drew them whole. Empty when the
// frame showed neither whole: its pixels cannot tell a renderer that draws from one that does
// not, so such a frame is not judged at all.
std::vector<TextPlace> first_screen_text_places(const AppState& app);

// The rectangle (in points) when the frame can show it whole: inside the clip rectangle of the
// drawing so far, which holds the window's edges and every area the drawing is cut to. None when
// any part of it is cut off: a window below its minimum size (nothing but a window manager holds
// it there) cuts the mode title at its edge, and the pixels left of it may show only background
// however well the renderer draws. Call while drawing into the window that shows the place.
std::optional<platform::WindowRect> shown_whole(const platform::WindowRect& rect);

// True when the picture shows more than a background: enough of its pixels differ clearly both
// from the clear colour and from the picture's most common colour (the background around the
// text, a gradient's nearby bands and the grid lines included). An empty picture has nothing to
// judge and passes.
bool shows_text(const platform::Picture& picture, const std::array<float, 4>& clear_color);

// The failure text of a frame whose pictures of the places (one each, in order) show no text,
// "çizilen kare boş: markanın ve mod başlığının yerinde yalnızca arka plan var"; none when each
// shows text, or when there are no pictures (the renderer cannot read back).
std::optional<std::string> blank_frame_reason(const std::vector<TextPlace>& places,
                                              const std::vector<platform::Picture>& pictures,
                                              const std::array<float, 4>& clear_color);

// A renderer that cannot draw here leaves every frame blank, while one that can still gives a
// blank frame now and then: a resize that the system made after the program last heard of the
// window's size may wipe or move the frame under the read-back, and the pixels cannot tell that
// from a renderer's failure. Such a resize spoils the one frame it falls into, and a window
// manager's maximising or snapping comes in at most two steps; a third blank frame in a row is
// the renderer's. Each one more costs a renderer that fails one more frame before the next
// renderer is tried.
inline constexpr int kBlankFramesOfAFailedRenderer = 3;

// Judges the frames of one look at the first screen, one after the other.
class FirstScreenJudge {
public:
    // Show when the pictures show the places' text (or there are none to judge), and the count
    // of blank frames starts again; HoldBack for a blank frame while fewer than
    // kBlankFramesOfAFailedRenderer came out blank in a row; at the last of them the reason of
    // blank_frame_reason.
    std::expected<platform::PictureVerdict, std::string> judge(
        const std::vector<TextPlace>& places, const std::vector<platform::Picture>& pictures,
        const std::array<float, 4>& clear_color);

private:
    int blank_in_a_row_ = 0;
};

}  // namespace kx
