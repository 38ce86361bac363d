/*
 * Runs the application's window on Linux through SDL and Dear ImGui. run_main_window starts SDL
 * video, rejecting a display-less driver unless SDL_VIDEODRIVER named it, then creates the window
 * with the flags the chosen renderer needs, then the renderer and, through the factory, the app.
 * Each pass of the loop gathers events, lets PointerGesture move or resize the window, sets
 * ImGui's display size, scale and time step, and draws one frame, during which SdlFrame gives the
 * app its input and window actions. The frame and the loop share one PointerGesture: the frame
 * starts a gesture and the loop follows it until the left button is released.
 */
#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

#include "kx/platform/main_window.hpp"
#include "linux/sdl_input.hpp"
#include "linux/sdl_renderers.hpp"

namespace kx::platform {
namespace {

// Names the failing call before SDL's last error text, e.g. "SDL_Init: " followed by what
// SDL_GetError holds.
std::string sdl_failure(const char* call) {
    return std::string(call) + ": " + SDL_GetError();
}

// True when the comma-separated, lower-cased SDL_VIDEODRIVER list holds driver as a whole entry:
// "X11,Dummy" becomes "x11,dummy", the first piece "x11" fails and the rest "dummy" matches. Unset
// gives false; pieces are not trimmed, so " dummy" does not match.
bool driver_asked_for(std::string_view driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (wanted == nullptr) return false;
    std::string list(wanted);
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

// SDL's video subsystem for the life of one attempt.
class SdlVideo {
public:
    // started_ is set before the driver check, so even when start fails on a display-less driver
    // the destructor still quits the subsystem it initialised.
    std::expected<void, std::string> start() {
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
    ~SdlVideo() {
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

private:
    bool started_ = false;
};

// Destroys the window on every return from run_main_window after creation, the error returns
// included.
struct WindowHandle {
    SDL_Window* window = nullptr;
    ~WindowHandle() {
        if (window != nullptr) SDL_DestroyWindow(window);
    }
};

// Moving or resizing the frameless window by hand: the start is remembered and the window
// follows the mouse while the left button is held.
struct PointerGesture {
    bool active = false;
    bool resize = false;
    ResizeEdge edge = ResizeEdge::Right;
    int mouse_x = 0, mouse_y = 0;
    int window_x = 0, window_y = 0, width = 0, height = 0;

    // Records the pointer and window geometry once; follow measures each later move from these
    // values, so a move is never built on the previous frame's result.
    void start(SDL_Window* window, bool resizing, ResizeEdge from) {
        active = true;
        resize = resizing;
        edge = from;
        SDL_GetGlobalMouseState(&mouse_x, &mouse_y);
        SDL_GetWindowPosition(window, &window_x, &window_y);
        SDL_GetWindowSize(window, &width, &height);
    }

    void follow(SDL_Window* window) {
        if (!active) return;
        int x = 0, y = 0;
        // Global mouse state, so the release is seen even after the pointer has left the window.
        if ((SDL_GetGlobalMouseState(&x, &y) & SDL_BUTTON_LMASK) == 0) {
            active = false;
            return;
        }
        const int dx = x - mouse_x;
        const int dy = y - mouse_y;
        if (!resize) {
            SDL_SetWindowPosition(window, window_x + dx, window_y + dy);
            return;
        }
        int left = window_x, top = window_y, w = width, h = height;
        const bool west = edge == ResizeEdge::Left || edge == ResizeEdge::TopLeft ||
                          edge == ResizeEdge::BottomLeft;
        const bool east = edge == ResizeEdge::Right || edge == ResizeEdge::TopRight ||
                          edge == ResizeEdge::BottomRight;
        const bool north =
            edge == ResizeEdge::Top || edge == ResizeEdge::TopLeft || edge == ResizeEdge::TopRight;
        const bool south = edge == ResizeEdge::Bottom || edge == ResizeEdge::BottomLeft ||
                           edge == ResizeEdge::BottomRight;
        int min_w = 1, min_h = 1;
        SDL_GetWindowMinimumSize(window, &min_w, &min_h);
        if (east) w = std::max(min_w, width + dx);
        if (south) h = std::max(min_h, height + dy);
        // A west or north edge keeps the opposite edge fixed: with window_x 100, width 800,
        // minimum 400 and dx 500, w = max(400, 300) = 400 and left = 100 + 800 - 400 = 500, so the
        // right edge stays at 900.
        if (west) {
            w = std::max(min_w, width - dx);
            left = window_x + width - w;
        }
        if (north) {
            h = std::max(min_h, height - dy);
            top = window_y + height - h;
        }
        SDL_SetWindowPosition(window, left, top);
        SDL_SetWindowSize(window, w, h);
    }
};

// Built anew for each frame, so close_ and repaint_ start false; window actions take effect at
// once, while the loop reads close_requested and repaint_requested after the app's update.
class SdlFrame final : public Frame {
public:
    SdlFrame(SDL_Window* window, const SdlInput& input, PointerGesture& gesture, float zoom)
        : window_(window), input_(input), gesture_(gesture), zoom_(zoom) {}

    std::span<const KeyPress> key_presses() const override { return input_.key_presses(); }
    Modifiers modifiers() const override { return input_.modifiers(); }
    void close_window() override { close_ = true; }
    void request_repaint() override { repaint_ = true; }
    void minimize_window() override { SDL_MinimizeWindow(window_); }
    void set_maximized(bool maximized) override {
        if (maximized) {
            SDL_MaximizeWindow(window_);
        } else {
            SDL_RestoreWindow(window_);
        }
    }
    bool is_maximized() const override {
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0;
    }
    void start_drag() override { gesture_.start(window_, false, ResizeEdge::Right); }
    void begin_resize(ResizeEdge edge) override { gesture_.start(window_, true, edge); }
    // Subtracts the left and top border sizes to give the frame's outer corner, then divides by
    // the zoom into the same units as io.DisplaySize; if the border query fails they stay 0.
    std::optional<std::array<float, 2>> outer_position() const override {
        int x = 0, y = 0, top = 0, left = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr);
        return std::array<float, 2>{static_cast<float>(x - left) / zoom_,
                                    static_cast<float>(y - top) / zoom_};
    }

    bool close_requested() const { return close_; }
    bool repaint_requested() const { return repaint_; }

private:
    SDL_Window* window_;
    const SdlInput& input_;
    PointerGesture& gesture_;
    float zoom_;
    bool close_ = false;
    bool repaint_ = false;
};

// Events with no window field, SDL_QUIT among them, give 0.
Uint32 window_id(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return event.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return event.key.windowID;
        case SDL_TEXTINPUT:
            return event.text.windowID;
        case SDL_MOUSEMOTION:
            return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID;
        case SDL_MOUSEWHEEL:
            return event.wheel.windowID;
        default:
            return 0;
    }
}

}  // namespace

// The Direct3D12 slot is a Vulkan window here; the OpenGL attributes must be set before
// SDL_CreateWindow reads them, asking for a double-buffered 3.0 core context.
Uint32 prepare_window_for(Renderer renderer) {
    if (renderer == Renderer::Direct3D12) return SDL_WINDOW_VULKAN;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return SDL_WINDOW_OPENGL;
}

std::expected<void, std::string> run_main_window(const MainWindowOptions& options,
                                                 const AppFactory& factory) {
    SDL_SetHint(SDL_HINT_APP_NAME, options.app_name.c_str());
    SdlVideo video;
    if (auto started = video.start(); !started) return started;

    Uint32 flags =
        prepare_window_for(options.renderer) | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.decorated) flags |= SDL_WINDOW_BORDERLESS;
    if (options.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    SDL_Rect area{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800};
    // Without a window manager nothing maximises the window, so it starts as large as the
    // usable desktop anyway.
    if (options.maximized) SDL_GetDisplayUsableBounds(0, &area);
    const int min_w = static_cast<int>(options.min_inner_width);
    const int min_h = static_cast<int>(options.min_inner_height);
    WindowHandle handle;
    handle.window = SDL_CreateWindow(options.title.c_str(), area.x, area.y, std::max(area.w, min_w),
                                     std::max(area.h, min_h), flags);
    if (handle.window == nullptr) return std::unexpected(sdl_failure("SDL_CreateWindow"));
    SDL_Window* window = handle.window;
    SDL_SetWindowMinimumSize(window, min_w, min_h);

    GuiContext gui;
    auto created = options.renderer == Renderer::Direct3D12 ? create_vulkan_renderer(window)
                                                            : create_opengl_renderer(window);
    if (!created) return std::unexpected(created.error());
    std::unique_ptr<WindowRenderer> renderer = std::move(*created);
    SdlInput input;

    CreationContext creation{gui, renderer->adapter()};
    std::unique_ptr<GuiApp> app = factory(creation);
    gui.make_current();

    PointerGesture gesture;
    Uint64 last_tick = SDL_GetPerformanceCounter();
    // True at first, so the opening frame is drawn without waiting for an event.
    bool repaint = true;
    for (;;) {
        input.begin_batch();
        SDL_Event event;
        const Uint32 own_id = SDL_GetWindowID(window);
        bool quit = false;
        bool had_events = false;
        // Waits only when nothing needs a frame: no repaint asked, no gesture running and no
        // held-back release pending. The wait ends after 1000 ms even with no event and the pass
        // then draws, so an idle window still redraws about once a second.
        const bool idle = !repaint && !gesture.active && !input.has_held_back_releases();
        if (idle && SDL_WaitEventTimeout(&event, 1000) != 0) {
            had_events = true;
            // Events of other windows are not given to input, but SDL_QUIT still ends the loop.
            if (window_id(event) == own_id) input.handle(event, gui.drawing_zoom());
            quit = event.type == SDL_QUIT ||
                   (event.type == SDL_WINDOWEVENT && event.window.windowID == own_id &&
                    event.window.event == SDL_WINDOWEVENT_CLOSE);
        }
        while (!quit && SDL_PollEvent(&event) != 0) {
            had_events = true;
            if (window_id(event) == own_id) input.handle(event, gui.drawing_zoom());
            quit = event.type == SDL_QUIT ||
                   (event.type == SDL_WINDOWEVENT && event.window.windowID == own_id &&
                    event.window.event == SDL_WINDOWEVENT_CLOSE);
        }
        if (quit) break;
        input.end_batch();
        gesture.follow(window);
        // A minimised window draws nothing; clearing repaint lets the next pass wait for events
        // instead of spinning.
        if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) {
            repaint = false;
            continue;
        }

        // Fonts are rebuilt and uploaded before the renderer starts the frame that uses them.
        if (gui.fonts_outdated()) {
            gui.rebuild_fonts();
            renderer->upload_fonts();
        }
        ImGuiIO& io = ImGui::GetIO();
        const float zoom = gui.drawing_zoom();
        int width = 0, height = 0, pixels_w = 0, pixels_h = 0;
        SDL_GetWindowSize(window, &width, &height);
        SDL_GetWindowSizeInPixels(window, &pixels_w, &pixels_h);
        // Display size is in drawing units and the framebuffer scale multiplies the zoom back in:
        // a 1280x800 window with 2560x1600 pixels at zoom 1.25 gives 1024x640 units and a scale of
        // 2.5.
        io.DisplaySize =
            ImVec2(static_cast<float>(width) / zoom, static_cast<float>(height) / zoom);
        if (width > 0 && height > 0) {
            io.DisplayFramebufferScale =
                ImVec2(static_cast<float>(pixels_w) / static_cast<float>(width) * zoom,
                       static_cast<float>(pixels_h) / static_cast<float>(height) * zoom);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // Floored at 0.0001 s, since ImGui expects a positive time step even when two counter
        // reads match.
        io.DeltaTime = std::max(1e-4f, static_cast<float>(now - last_tick) /
                                           static_cast<float>(SDL_GetPerformanceFrequency()));
        last_tick = now;

        renderer->new_frame();
        ImGui::NewFrame();
        SdlFrame frame(window, input, gesture, zoom);
        app->update(frame);
        ImGui::Render();
        renderer->render(ImGui::GetDrawData(), app->clear_color());
        input.update_cursor();
        // Checked after rendering, so the frame that asks to close is still drawn.
        if (frame.close_requested()) break;
        // One more frame after input lets hover and release states settle.
        repaint = frame.repaint_requested() || had_events || gui.fonts_outdated();
    }
    // Locals are destroyed in reverse order: app, input, renderer, gui, window, then SDL video, so
    // the app goes before the renderer and the window outlives its renderer.
    return {};
}

}  // namespace kx::platform
