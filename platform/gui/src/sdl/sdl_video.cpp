#include "sdl/sdl_video.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "kx/platform/environment.hpp"
#include "kx/platform/main_window.hpp"
#include "sdl/named_display.hpp"
#include "sdl/native_window.hpp"
#include "sdl/session_end.hpp"

namespace kx::platform {
namespace {

// How long the first hold waits for a display that refuses its connection, asking again after
// each pause.
constexpr std::chrono::seconds DISPLAY_WAIT{5};
constexpr Uint32 CONNECTION_RETRY_PAUSE_MS = 200;

// Why the live video session could not start: the runs inside it fail with that at once rather
// than waiting for the display once more each.
std::optional<std::string> session_failure;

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

// A display under load may refuse a new connection for a moment, and SDL, left to choose, would
// then quietly go on with a driver that shows nothing: the display's own drivers are asked for
// alone, and asked again until the wait is over.
std::expected<void, std::string> start_video_on(const NamedDisplay& display) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, display.drivers.c_str(), SDL_HINT_OVERRIDE);
    const auto give_up = std::chrono::steady_clock::now() + DISPLAY_WAIT;
    bool started = false;
    while (!(started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) &&
           std::chrono::steady_clock::now() < give_up) {
        SDL_Delay(CONNECTION_RETRY_PAUSE_MS);
    }
    const std::string refused = started ? std::string() : SDL_GetError();
    // A later start, alone or in another session, reads the environment afresh.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (started) return {};
    return std::unexpected("Ekrana bağlanılamadı: " + display.names + ", " +
                           std::to_string(DISPLAY_WAIT.count()) +
                           " saniye içinde bağlantıyı kabul etmedi (" + refused + ")");
}

}  // namespace

std::expected<void, std::string> SdlVideo::start() {
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    const bool first_hold = SDL_WasInit(SDL_INIT_VIDEO) == 0;
    if (first_hold && session_failure) return std::unexpected(*session_failure);
    const std::optional<NamedDisplay> display = first_hold ? named_display() : std::nullopt;
    if (display) {
        if (auto started = start_video_on(*display); !started) return started;
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return std::unexpected(sdl_failure("SDL_Init"));
    }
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

VideoSession::VideoSession()
    : session_end_(std::make_unique<SessionEndRecord>()), video_(std::make_unique<SdlVideo>()) {
    // A session that holds the driver SDL chose without a display lets each run fail with the
    // reason its own start gives; one that holds nothing has its runs fail with its reason.
    if (auto started = video_->start(); !started && SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        session_failure = std::move(started.error());
    }
}

VideoSession::~VideoSession() {
    session_failure.reset();
}

}  // namespace kx::platform
