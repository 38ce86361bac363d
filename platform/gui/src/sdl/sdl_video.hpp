// SDL's video subsystem, held by the runs of the main window and by a VideoSession.
#pragma once

#include <expected>
#include <string>

namespace kx::platform {

// One hold on SDL's video subsystem. SDL counts the holds: the first starts it and picks the
// video driver, every later one shares that driver and its connection to the display, and the
// last to let go ends it.
class SdlVideo {
public:
    SdlVideo() = default;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    ~SdlVideo();

    // Takes the hold. Fails when SDL cannot start its video subsystem, and when the driver it
    // runs on is its offscreen or dummy one, which shows nothing, unless SDL_VIDEODRIVER asks for
    // it: "no display: SDL chose its \"offscreen\" video driver".
    std::expected<void, std::string> start();

private:
    bool started_ = false;
};

}  // namespace kx::platform
