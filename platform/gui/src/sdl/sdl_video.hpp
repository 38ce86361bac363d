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

    // Takes the hold. The first one starts on the drivers of the display the environment names
    // (named_display), trying again for 5 seconds while that display refuses the connection,
    // and fails when it never takes it: "Ekrana bağlanılamadı: DISPLAY=:0, 5 saniye içinde
    // bağlantıyı kabul etmedi ({SDL's error})". Inside a VideoSession whose own start failed,
    // it fails at once with that start's reason. With no display named SDL picks the driver;
    // its offscreen or dummy one, which shows nothing, is a failure unless SDL_VIDEODRIVER asks
    // for it: "no display: SDL chose its \"offscreen\" video driver".
    std::expected<void, std::string> start();

private:
    bool started_ = false;
};

}  // namespace kx::platform
