// The GUI runner: opens the program's main window with one renderer, creates the application
// through a factory and calls its per-frame update until the window closes.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "kx/platform/gui_context.hpp"
#include "kx/platform/keyboard.hpp"
#include "kx/platform/renderer.hpp"

namespace kx::platform {

struct MainWindowOptions {
    std::string title;
    std::string app_name;
    // Points at the zoom of the window's toolkit context, whatever it is set to: a window that a
    // larger zoom leaves smaller than that grows.
    float min_inner_width = 0;
    float min_inner_height = 0;
    bool maximized = false;
    bool decorated = true;  // false: no system frame, the program draws its own title bar
    Renderer renderer = Renderer::Direct3D12;
};

// The adapter the GPU path drew with. device_type is one of "Other", "IntegratedGpu",
// "DiscreteGpu", "VirtualGpu", "Cpu"; backend names the graphics API ("Vulkan", "Dx12").
struct AdapterInfo {
    std::string name;
    std::string device_type;
    std::string backend;
};

enum class ResizeEdge : std::uint8_t {
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// How the second native window (the widget) is to look. Sizes and positions are in points.
// Size and position are applied when they differ from what the previous frame asked for, so
// the user can move and resize the window in between.
struct SecondWindowOptions {
    std::string title;
    std::array<float, 2> inner_size{340, 300};
    std::array<float, 2> min_inner_size{200, 160};
    std::optional<std::array<float, 2>> outer_position;  // none: where the system puts it
    bool resizable = true;
    bool decorated = false;
    bool always_on_top = true;
};

// What became of the second window during the frame it was shown in.
struct SecondWindowState {
    bool close_requested = false;  // its close button or the system asked to close it
    std::string failure;           // why it could not be created (then nothing is shown)
    std::array<float, 2> inner_size{0, 0};
    std::optional<std::array<float, 2>> outer_position;
};

// A rectangle of a window in points.
struct WindowRect {
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// Pixels read back from a drawn frame: RGBA, four bytes a pixel, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// What a picture check makes of the frame it judged: shown, or held back (not shown, and the
// runner goes on with the next frame).
enum class PictureVerdict : std::uint8_t { Show, HoldBack };

// Judges the regions read back from a frame, one picture per region in the order asked for; an
// empty list when the renderer cannot read its frames back. Gives a verdict, or the reason why
// the frame must not be shown and the runner must end.
using PictureCheck =
    std::function<std::expected<PictureVerdict, std::string>(const std::vector<Picture>& pictures)>;

class Frame;

// Draws the second window's contents into its own toolkit context (current during the call, with
// that window's fonts), with that window's frame.
using SecondWindowContents = std::function<void(GuiContext& gui, Frame& frame)>;

// What one frame offers the application besides the toolkit calls themselves. Valid only during
// the update call it is passed to.
class Frame {
public:
    virtual ~Frame() = default;
    // The key-down events of the main window since the previous frame, repeats included. A key
    // pressed and released between two frames is here once and reads as held for this frame.
    virtual std::span<const KeyPress> key_presses() const = 0;
    // Ctrl, Shift and Alt as held during this frame.
    virtual Modifiers modifiers() const = 0;
    // Asks to close the main window after this frame (GuiApp::on_close decides).
    virtual void close_window() = 0;
    // Draws another frame soon, even without input.
    virtual void request_repaint() = 0;
    virtual void minimize_window() = 0;
    virtual void set_maximized(bool maximized) = 0;
    virtual bool is_maximized() const = 0;
    // Moves the window with the mouse while the left button stays down.
    virtual void start_drag() = 0;
    // Resizes the window from an edge with the mouse while the left button stays down.
    virtual void begin_resize(ResizeEdge edge) = 0;
    // The window's outer top-left corner on the desktop, in points; none when unknown.
    virtual std::optional<std::array<float, 2>> outer_position() const = 0;
    // Shows the second native window for this frame and draws it at once with its own toolkit
    // context and font atlas (the main window's fonts, families and zoom), with the same
    // renderer as the main window. Created on the first frame that asks for it and destroyed
    // after a frame that does not; only one second window exists. Main window only; the
    // contents' frame cannot open a further one. Until a frame of the main window has been shown
    // (with a picture check, until the check passed one) it is neither made nor drawn, and the
    // frame asks for the next one. When the window cannot be created, or its renderer fails while
    // drawing it (the window then goes), the state carries the failure and the next frame that
    // asks tries again. Its sizes are applied again when the zoom changes.
    virtual SecondWindowState show_second_window(const SecondWindowOptions& options,
                                                 const SecondWindowContents& contents) = 0;
    // Reads the regions of this frame's picture back after it is drawn and before it is shown,
    // and hands them to the check; the frame is shown only when the check says so. When the
    // check gives a reason, the runner ends with that reason as its failure, without on_close.
    // The read-back waits for the GPU to finish the frame, so it is meant for a few frames, not
    // for every one. The check is made on this frame or not at all: a frame that is not drawn (a
    // minimised window, a swap chain being remade) or whose window changed its size between the
    // start of the frame and the read-back is not judged and not shown (the window may show its
    // clear colour meanwhile), and the check is dropped with it, as it is when the window closes
    // first; a frame that still wants one asks again. A frame without a picture of its own (this
    // default) hands the check no pictures, at once.
    virtual void check_picture(std::vector<WindowRect> /*regions*/, PictureCheck check) {
        (void)check({});
    }
};

// What the factory gets: the main window's toolkit context and, on the GPU path, its adapter.
struct CreationContext {
    GuiContext& gui;
    std::optional<AdapterInfo> adapter;
};

class GuiApp {
public:
    virtual ~GuiApp() = default;
    // The per-frame update: draws the interface into the current toolkit frame.
    virtual void update(Frame& frame) = 0;
    // The colour the window is cleared with before each frame: RGBA, each 0..1.
    virtual std::array<float, 4> clear_color() const = 0;
    // Called when the main window is asked to close (the window manager's close request, Ctrl+C,
    // close_window), with the toolkit context current, once every input event that arrived
    // before the request has been taken by a frame of its window. True lets the window close
    // and the runner return; false keeps it open (the application shows why) until the next
    // request asks again. Not called when a failure ends the runner.
    virtual bool on_close() { return true; }
    // Called in place of on_close when the user's session ends (on Windows its end, on Linux
    // SIGTERM or SIGHUP), likewise after the input that arrived before it; the window then
    // closes and the runner returns whatever happened, so this is the last word the application
    // has. During a frame (a modal dialog's loop) on Windows it is called from inside that
    // frame, in its toolkit context; on Linux a frame is never interrupted, and the session
    // ends once it is over. The default asks on_close and ignores the answer.
    virtual void on_session_end() { (void)on_close(); }
};

using AppFactory = std::function<std::unique_ptr<GuiApp>(CreationContext&)>;

class SdlVideo;
class SessionEndRecord;

// Keeps the video system up while it lives, so that every run_main_window in its lifetime starts
// on the video driver and the display connection that the session's start found. A renderer
// tried after a failed one needs no new connection to the display, which a loaded system may
// not give at once, and with which SDL would quietly take a driver that shows nothing. Never
// fails itself: when it cannot reach the display it names, it waits for it as a run would, and
// each run inside it then fails at once with that reason; without a display each run fails as it
// would alone. Main thread only; runs outside a session start and end the video system
// themselves. It also notes the end of the user's session for its whole life, between and before
// the runs too (session_has_ended); a run inside it that the end reaches before its window has
// shown a frame ends as at a session end without taking further input, and a run that starts
// after it returns at once, as after a normal close, with no window. The system tells Windows'
// end of session only to a window, so there only a run's window hears of it.
class VideoSession {
public:
    VideoSession();
    ~VideoSession();
    VideoSession(const VideoSession&) = delete;
    VideoSession& operator=(const VideoSession&) = delete;

private:
    std::unique_ptr<SessionEndRecord> session_end_;  // made first: SDL keeps handlers it finds
    std::unique_ptr<SdlVideo> video_;
};

// True once the user's session has ended (on Windows its end, on Linux SIGTERM or SIGHUP) during
// the live VideoSession; false outside one.
bool session_has_ended();

// Opens the main window with the options' renderer, shows it once the renderer has started,
// calls the factory once, then runs frames until the window closes. Returns nothing after a
// normal close and the failure text when the display, the window or the renderer cannot start,
// or when a frame's picture check gives a reason (Frame::check_picture). An exception thrown by
// the factory or by a frame leaves the function after the window and the toolkit context have
// been torn down (a frame that was begun is abandoned, not ended). A display that DISPLAY or
// WAYLAND_DISPLAY names is waited for a few seconds while it refuses the connection, and the
// failure then says which display it was. Without a display the window would be invisible, so
// the offscreen and dummy video drivers count as a failure unless SDL_VIDEODRIVER asks for one
// of them. Main thread only.
std::expected<void, std::string> run_main_window(const MainWindowOptions& options,
                                                 const AppFactory& factory);

}  // namespace kx::platform
