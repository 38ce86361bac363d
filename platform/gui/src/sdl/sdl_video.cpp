#include "sdl/sdl_video.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string_view>

#include "kx/platform/environment.hpp"
#include "kx/platform/main_window.hpp"
#include "sdl/native_window.hpp"

namespace kx::platform {
namespace {

bool driver_asked_for(std::string_view driver) {
    const std::optional<std::string> wanted = env_text("SDL_VIDEODRIVER");
    if (!wanted) return false;
    std::string list = *wanted;
    std::ranges::transform(list, list.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view rest = list;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        if (rest.substr(0, comma) == driver) return true;
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return false;
}

}  // namespace

std::expected<void, std::string> SdlVideo::start() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::unexpected(sdl_failure("SDL_Init"));
    started_ = true;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // Without a display SDL quietly picks a driver that shows nothing.
    if ((driver == "offscreen" || driver == "dummy") && !driver_asked_for(driver)) {
        return std::unexpected("no display: SDL chose its \"" + std::string(driver) +
                               "\" video driver");
    }
    return {};
}

SdlVideo::~SdlVideo() {
    if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

VideoSession::VideoSession() : video_(std::make_unique<SdlVideo>()) {
    // A session without a display holds the driver SDL chose all the same: each run then fails
    // with the reason its own start would give.
    (void)video_->start();
}

VideoSession::~VideoSession() = default;

}  // namespace kx::platform
