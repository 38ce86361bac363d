// One native SDL window with everything that draws it, used for the main window and the second
// window alike.
#pragma once

#include <SDL.h>

#include <array>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kx/platform/gui_context.hpp"
#include "kx/platform/main_window.hpp"
#include "sdl/sdl_input.hpp"
#include "sdl/window_events.hpp"
#include "window_renderer.hpp"

namespace kx::platform {

// "{call}: {SDL's last error}".
std::string sdl_failure(const char* call);

struct WindowHandle {
    SDL_Window* window = nullptr;
    WindowHandle() = default;
    WindowHandle(const WindowHandle&) = delete;
    WindowHandle& operator=(const WindowHandle&) = delete;
    ~WindowHandle();
};

// Moving or resizing a frameless window by hand: the start is remembered and the window
// follows the mouse while the left button is held.
struct PointerGesture {
    bool active = false;
    bool resize = false;
    ResizeEdge edge = ResizeEdge::Right;
    int mouse_x = 0, mouse_y = 0;
    int window_x = 0, window_y = 0, width = 0, height = 0;

    // press: where the left button went down, in desktop pixels.
    void start(SDL_Window* window, bool resizing, ResizeEdge from, std::array<int, 2> press);
    // Moves or resizes the window after the mouse, down to the minimum size in pixels; ends when
    // the left button is up.
    void follow(SDL_Window* window, std::array<int, 2> minimum);
};

// A frame's request to have its picture checked (Frame::check_picture).
struct PictureRequest {
    std::vector<WindowRect> regions;
    PictureCheck check;
};

// The window's own toolkit context and font atlas, its renderer, its input and the events SDL
// delivered for it that no frame has taken yet.
struct NativeWindow {
    WindowHandle handle;
    GuiContext gui;
    std::unique_ptr<WindowRenderer> renderer;
    std::optional<SdlInput> input;
    PointerGesture gesture;
    WindowEvents events;
    // Made on the frame that asked for it or not at all (Frame::check_picture).
    std::optional<PictureRequest> picture_request;
    // A frame of this window has reached the screen. While a picture check is under way no frame
    // is shown before the check passes one, so for the main window this is also the moment its
    // first checked frame passed.
    bool first_frame_shown = false;
    bool close_requested = false;
    Uint64 last_tick = 0;
    // The window's size and its size in pixels when the current frame began.
    std::array<int, 4> frame_size{};
    // The minimum inner size it was last given, in pixels (window_sizes.hpp).
    std::array<int, 2> minimum_size{1, 1};

    NativeWindow() = default;
    // Leaves the toolkit context that was current as it was, unless it was this window's own.
    ~NativeWindow();

    Uint32 id() const;
    // Opens the window with the renderer; its context is current afterwards.
    std::expected<void, std::string> open(const char* title, SDL_Rect area, Uint32 flags,
                                          Renderer renderer_slot);
    // Moves or resizes the window after the mouse from the point where the left button went
    // down, in the context, which must be current: on a busy machine the pointer may have gone
    // on by the time the frame sees the press, and the window must not lag by that much.
    void start_gesture(bool resizing, ResizeEdge from);
    // Feeds the events of one frame to the context, which must be current, taking only those
    // that arrived before the given arrival (the oldest event still waiting for the other
    // window); the rest stay in events for a later frame. A close request among them sets
    // close_requested. True when it took any.
    bool take_events(std::uint64_t arrived_before);
    bool minimized() const;
    // Starts a toolkit frame in the context, which must be current: fonts uploaded again when
    // they changed, display size and scale from the window and the zoom.
    void begin_frame();
    // Ends the toolkit frame; renders and presents it when present is set. The frame's picture
    // request, if any, is made on it first, unless it was drawn while the window's size changed;
    // the check's reason is given back when the runner must end.
    std::optional<std::string> end_frame(const std::array<float, 4>& clear_color,
                                         bool present = true);
    // The size and the size in pixels, with the size changes the system has announced so far.
    std::array<int, 4> current_size() const;
    // In points.
    std::array<float, 2> inner_size() const;
    std::array<float, 2> outer_position() const;
};

}  // namespace kx::platform
