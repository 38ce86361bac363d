/*
 * Drives one SDL window through its frames. open creates the window, makes its toolkit context
 * current and attaches either the GPU or the OpenGL renderer plus the input glue. Each frame then
 * takes events, begins a toolkit frame, and ends it by rendering, optionally reading regions back
 * for a picture check first. A window without a frame is moved or resized by PointerGesture, which
 * remembers the window's rectangle and the press point and reapplies the pointer's offset on every
 * take_events. take_events, begin_frame and end_frame all need this window's context to be
 * current, and open leaves it current.
 */
#include "sdl/native_window.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "kx/platform/process.hpp"
#include "sdl/global_pointer.hpp"
#include "sdl/sdl_renderers.hpp"

namespace kx::platform {

std::string sdl_failure(const char* call) {
    return std::string(call) + ": " + SDL_GetError();
}

WindowHandle::~WindowHandle() {
    if (window != nullptr) SDL_DestroyWindow(window);
}

// The window's rectangle is captured once, at the press, so that follow always measures from this
// starting state rather than adding up small steps.
void PointerGesture::start(SDL_Window* window, bool resizing, ResizeEdge from,
                           std::array<int, 2> press) {
    active = true;
    resize = resizing;
    edge = from;
    mouse_x = press[0];
    mouse_y = press[1];
    SDL_GetWindowPosition(window, &window_x, &window_y);
    SDL_GetWindowSize(window, &width, &height);
}

void PointerGesture::follow(SDL_Window* window, std::array<int, 2> minimum) {
    // The gesture ends on the first call that sees the left button up, and that call moves
    // nothing.
    if (!active) return;
    const GlobalPointer pointer = read_global_pointer(window);
    if (!pointer.left_held) {
        active = false;
        return;
    }
    // The offsets are taken from the press, not from the previous call, so a call that is skipped
    // or late causes no drift: the next one places the window exactly.
    const int dx = pointer.x - mouse_x;
    const int dy = pointer.y - mouse_y;
    if (!resize) {
        SDL_SetWindowPosition(window, window_x + dx, window_y + dy);
        return;
    }
    // A corner edge sets two of the four flags below, so it changes both width and height.
    int left = window_x, top = window_y, w = width, h = height;
    const bool west =
        edge == ResizeEdge::Left || edge == ResizeEdge::TopLeft || edge == ResizeEdge::BottomLeft;
    const bool east = edge == ResizeEdge::Right || edge == ResizeEdge::TopRight ||
                      edge == ResizeEdge::BottomRight;
    const bool north =
        edge == ResizeEdge::Top || edge == ResizeEdge::TopLeft || edge == ResizeEdge::TopRight;
    const bool south = edge == ResizeEdge::Bottom || edge == ResizeEdge::BottomLeft ||
                       edge == ResizeEdge::BottomRight;
    const auto [min_w, min_h] = minimum;
    // With an east edge, width 400, dx -350 and min_w 100, w becomes max(100, 50) = 100, so the
    // window stops shrinking at the minimum.
    if (east) w = std::max(min_w, width + dx);
    if (south) h = std::max(min_h, height + dy);
    // The west side moves while the east side stays put. With window_x 200, width 400 and dx 50, w
    // is 350 and left is 250. With dx 350 and min_w 100, w is 100 and left is 500, so the right
    // edge stays at 600 either way.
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

NativeWindow::~NativeWindow() {
    // The renderer's backend belongs to this window's toolkit context. The context that was
    // current is current again afterwards: a second window that goes, or that could not be
    // made, goes in the middle of the main window's frame, and its context, destroyed while
    // current, would leave none.
    ImGuiContext* const previous = ImGui::GetCurrentContext();
    // Input and renderer are torn down inside this window's own context, input first, so each
    // cleans up state that belongs to this context.
    gui.make_current();
    input.reset();
    renderer.reset();
    // If the context that was current is this window's own, it is left as it is rather than
    // restored.
    if (previous != gui.imgui()) ImGui::SetCurrentContext(previous);
}

Uint32 NativeWindow::id() const {
    return SDL_GetWindowID(handle.window);
}

std::expected<void, std::string> NativeWindow::open(const char* title, SDL_Rect area, Uint32 flags,
                                                    Renderer renderer_slot) {
    // High DPI lets the pixel size differ from the window size; begin_frame turns that ratio into
    // the framebuffer scale.
    flags |= prepare_window_for(renderer_slot) | SDL_WINDOW_ALLOW_HIGHDPI;
    handle.window = SDL_CreateWindow(title, area.x, area.y, area.w, area.h, flags);
    if (handle.window == nullptr) return std::unexpected(sdl_failure("SDL_CreateWindow"));
    // The renderer backend and SdlInput both attach to whichever context is current, so this
    // window's context must be current before either is made.
    gui.make_current();
    // Only Direct3D12 gets the GPU renderer; every other slot gets OpenGL.
    auto created = renderer_slot == Renderer::Direct3D12 ? create_gpu_renderer(handle.window)
                                                         : create_opengl_renderer(handle.window);
    // On failure the window stays in handle and is destroyed with this object, while renderer and
    // input stay empty.
    if (!created) return std::unexpected(created.error());
    renderer = std::move(*created);
    input.emplace();
    // The first frame's DeltaTime is measured from the moment the window opened.
    last_tick = SDL_GetPerformanceCounter();
    return {};
}

void NativeWindow::start_gesture(bool resizing, ResizeEdge from) {
    // The press is in toolkit points relative to the window; the code turns it into desktop
    // pixels. With the window at (100, 50), a press at (20, 10) and zoom 1.5, the start is (130,
    // 65).
    const ImVec2 press = ImGui::GetIO().MouseClickedPos[0];
    const float zoom = gui.drawing_zoom();
    int x = 0, y = 0;
    SDL_GetWindowPosition(handle.window, &x, &y);
    gesture.start(handle.window, resizing, from,
                  {x + static_cast<int>(std::lround(press.x * zoom)),
                   y + static_cast<int>(std::lround(press.y * zoom))});
}

bool NativeWindow::take_events(std::uint64_t arrived_before) {
    // Events are first limited to those that arrived before the given arrival. The input then
    // stops at its own break, and drop_taken removes exactly the events it took.
    const std::size_t taken =
        input->take_frame_events(events.arrived_before(arrived_before), gui.drawing_zoom());
    if (events.drop_taken(taken)) close_requested = true;
    // The gesture is followed even when no event was taken, so the window keeps up with the
    // pointer.
    gesture.follow(handle.window, minimum_size);
    return taken > 0;
}

bool NativeWindow::minimized() const {
    return (SDL_GetWindowFlags(handle.window) & SDL_WINDOW_MINIMIZED) != 0;
}

void NativeWindow::begin_frame() {
    // Fonts are rebuilt and uploaded before NewFrame, so the frame never draws with an atlas the
    // renderer does not yet hold.
    if (gui.fonts_outdated()) {
        gui.rebuild_fonts();
        renderer->upload_fonts();
        release_free_heap_memory();
    }
    ImGuiIO& io = ImGui::GetIO();
    const float zoom = gui.drawing_zoom();
    // end_frame compares this against the size after drawing to detect a resize made during the
    // frame.
    frame_size = current_size();
    const auto [width, height, pixels_w, pixels_h] = frame_size;
    // A 1200x800 window with 2400x1600 pixels at zoom 2 gives a display of 600x400 points and a
    // framebuffer scale of 4.
    io.DisplaySize = ImVec2(static_cast<float>(width) / zoom, static_cast<float>(height) / zoom);
    // At zero size, for example while minimised, the scale division is skipped and the previous
    // scale is kept.
    if (width > 0 && height > 0) {
        io.DisplayFramebufferScale =
            ImVec2(static_cast<float>(pixels_w) / static_cast<float>(width) * zoom,
                   static_cast<float>(pixels_h) / static_cast<float>(height) * zoom);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // The interval is kept positive even when two frames fall within one counter tick.
    io.DeltaTime = std::max(1e-4f, static_cast<float>(now - last_tick) /
                                       static_cast<float>(SDL_GetPerformanceFrequency()));
    last_tick = now;
    renderer->new_frame();
    ImGui::NewFrame();
}

std::optional<std::string> NativeWindow::end_frame(const std::array<float, 4>& clear_color,
                                                   bool present) {
    ImGui::Render();
    ImDrawData* const data = ImGui::GetDrawData();
    // The request is cleared here whether or not the frame is presented, so it applies to this
    // frame or to none.
    const std::optional<PictureRequest> request = std::exchange(picture_request, std::nullopt);
    std::optional<std::string> failure;
    if (present && request) {
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(handle.window, &width, &height);
        const FrameReadBack read_back{
            pixel_rects(request->regions, data->FramebufferScale.x, data->FramebufferScale.y,
                        width, height),
            [&](const std::vector<Picture>& pictures) {
                // A resize the system made while the frame was drawn or read may have moved or
                // wiped what the regions point at; the size changes it made by now are known
                // once its events are in.
                SDL_PumpEvents();
                // If the size changed since begin_frame, the frame is held back and no failure is
                // reported.
                if (current_size() != frame_size) return false;
                auto verdict = request->check(pictures);
                if (!verdict) failure = std::move(verdict.error());
                return verdict == PictureVerdict::Show;
            }};
        // Once first_frame_shown is true it stays true, even when a later frame is held back.
        first_frame_shown = renderer->render(data, clear_color, &read_back) || first_frame_shown;
    } else if (present) {
        first_frame_shown = renderer->render(data, clear_color, nullptr) || first_frame_shown;
    }
    // The cursor is updated even for frames that are not presented.
    input->update_cursor();
    return failure;
}

// The array holds width, height, then pixel width and pixel height, in the order begin_frame
// unpacks them.
std::array<int, 4> NativeWindow::current_size() const {
    std::array<int, 4> size{};
    SDL_GetWindowSize(handle.window, &size[0], &size[1]);
    SDL_GetWindowSizeInPixels(handle.window, &size[2], &size[3]);
    return size;
}

std::array<float, 2> NativeWindow::inner_size() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(handle.window, &width, &height);
    return {static_cast<float>(width) / gui.drawing_zoom(),
            static_cast<float>(height) / gui.drawing_zoom()};
}

// The window's position is that of its inner area, so subtracting the border sizes gives the
// decorated frame's corner, converted to points.
std::array<float, 2> NativeWindow::outer_position() const {
    int x = 0, y = 0, top = 0, left = 0;
    SDL_GetWindowPosition(handle.window, &x, &y);
    SDL_GetWindowBordersSize(handle.window, &top, &left, nullptr, nullptr);
    return {static_cast<float>(x - left) / gui.drawing_zoom(),
            static_cast<float>(y - top) / gui.drawing_zoom()};
}

}  // namespace kx::platform
