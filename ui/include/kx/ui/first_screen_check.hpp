// Whether a drawn frame of the main window shows the first screen. A renderer whose drawing
// fails on this machine (a texture or a descriptor the driver does not take) often reports no
// error at all and only clears the window, so start-up and the self test look at the pixels.
#pragma once

#include <array>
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

// The brand and the mode title, where the main window last drew them.
std::vector<TextPlace> first_screen_text_places(const AppState& app);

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

}  // namespace kx
