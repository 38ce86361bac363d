#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "kx/platform/main_window.hpp"
#include "sdl/key_release_repair.hpp"
#include "sdl/native_window.hpp"
#include "sdl/sdl_renderers.hpp"
#include "sdl/sdl_video.hpp"
#include "sdl/session_end.hpp"
#include "sdl/wake_up_sdl.hpp"
#include "sdl/window_sizes.hpp"

namespace kx::platform {
namespace {

struct SecondWindow {
    NativeWindow window;
    SecondWindowOptions applied;
    float applied_zoom = 0;  // the zoom its sizes were turned into pixels with
    bool shown_this_frame = false;
};

void apply_second_window_options(SecondWindow& second, const SecondWindowOptions& options,
                                 bool first_time) {
    SDL_Window* window = second.window.handle.window;
    const float zoom = second.window.gui.drawing_zoom();
    const SecondWindowOptions& was = second.applied;
    // Sizes are points: a new zoom asks for the same sizes in other pixels.
    const bool rescaled = first_time || zoom != second.applied_zoom;
    if (first_time || options.title != was.title) SDL_SetWindowTitle(window, options.title.c_str());
    if (rescaled || options.min_inner_size != was.min_inner_size) {
        set_minimum_inner_size(second.window, options.min_inner_size, zoom);
    }
    if (rescaled || options.inner_size != was.inner_size) {
        SDL_SetWindowSize(window, points_to_pixels(options.inner_size[0], zoom),
                          points_to_pixels(options.inner_size[1], zoom));
    }
    if (options.outer_position && (first_time || options.outer_position != was.outer_position)) {
        SDL_SetWindowPosition(window, points_to_pixels((*options.outer_position)[0], zoom),
                              points_to_pixels((*options.outer_position)[1], zoom));
    }
    if (first_time || options.resizable != was.resizable) {
        SDL_SetWindowResizable(window, options.resizable ? SDL_TRUE : SDL_FALSE);
    }
    if (first_time || options.decorated != was.decorated) {
        SDL_SetWindowBordered(window, options.decorated ? SDL_TRUE : SDL_FALSE);
    }
    if (first_time || options.always_on_top != was.always_on_top) {
        SDL_SetWindowAlwaysOnTop(window, options.always_on_top ? SDL_TRUE : SDL_FALSE);
    }
    second.applied = options;
    second.applied_zoom = zoom;
}

class SdlFrame final : public Frame {
public:
    // second is null for the second window's own frame, which cannot open another.
    SdlFrame(NativeWindow& window, std::unique_ptr<SecondWindow>* second, Renderer renderer)
        : window_(window), second_(second), renderer_(renderer) {}

    std::span<const KeyPress> key_presses() const override { return window_.input->key_presses(); }
    Modifiers modifiers() const override { return window_.input->modifiers(); }
    void close_window() override { close_ = true; }
    void request_repaint() override { repaint_ = true; }
    void minimize_window() override { SDL_MinimizeWindow(window_.handle.window); }
    void set_maximized(bool maximized) override {
        if (maximized) {
            SDL_MaximizeWindow(window_.handle.window);
        } else {
            SDL_RestoreWindow(window_.handle.window);
        }
    }
    bool is_maximized() const override {
        return (SDL_GetWindowFlags(window_.handle.window) & SDL_WINDOW_MAXIMIZED) != 0;
    }
    void start_drag() override { window_.start_gesture(false, ResizeEdge::Right); }
    void begin_resize(ResizeEdge edge) override { window_.start_gesture(true, edge); }
    std::optional<std::array<float, 2>> outer_position() const override {
        return window_.outer_position();
    }

    SecondWindowState show_second_window(const SecondWindowOptions& options,
                                         const SecondWindowContents& contents) override {
        SecondWindowState state;
        if (second_ == nullptr) return state;
        // Shown beside a main window whose first frame is still being checked, it would stand
        // there drawn while the main window may yet be given up for blank.
        if (!window_.first_frame_shown) {
            repaint_ = true;
            return state;
        }
        const bool first_time = *second_ == nullptr;
        if (first_time) {
            auto second = std::make_unique<SecondWindow>();
            second->window.gui.share_fonts_from(window_.gui);
            second->window.gui.set_zoom(window_.gui.zoom());
            const float zoom = window_.gui.drawing_zoom();
            const SDL_Rect area{SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                points_to_pixels(options.inner_size[0], zoom),
                                points_to_pixels(options.inner_size[1], zoom)};
            auto opened =
                second->window.open(options.title.c_str(), area, SDL_WINDOW_HIDDEN, renderer_);
            window_.gui.make_current();
            if (!opened) {
                state.failure = opened.error();
                return state;
            }
            *second_ = std::move(second);
        }
        SecondWindow& second = **second_;
        NativeWindow& native = second.window;
        second.shown_this_frame = true;
        native.gui.set_zoom(window_.gui.zoom());
        apply_second_window_options(second, options, first_time);
        if (first_time) SDL_ShowWindow(native.handle.window);

        native.gui.make_current();
        // Input it took asks for one more frame, as in the main window.
        if (native.take_events(window_.events.oldest_arrival())) repaint_ = true;
        if (!native.minimized()) {
            // A renderer that fails on this window ends the window, not the program; what the
            // contents throw is the application's and goes on.
            bool drawing = true;
            try {
                native.begin_frame();
                SdlFrame frame(native, nullptr, renderer_);
                drawing = false;
                contents(native.gui, frame);
                drawing = true;
                if (auto failed = native.end_frame(window_clear_color_)) {
                    failure_ = std::move(failed);
                }
                repaint_ = repaint_ || frame.repaint_requested();
            } catch (const std::exception& failure) {
                if (!drawing) throw;
                second_->reset();
                window_.gui.make_current();
                state.failure = failure.what();
                return state;
            }
        }
        window_.gui.make_current();

        state.close_requested = std::exchange(native.close_requested, false);
        state.inner_size = native.inner_size();
        state.outer_position = native.outer_position();
        return state;
    }

    void check_picture(std::vector<WindowRect> regions, PictureCheck check) override {
        window_.picture_request = PictureRequest{std::move(regions), std::move(check)};
    }

    void set_clear_color(const std::array<float, 4>& color) { window_clear_color_ = color; }
    bool close_requested() const { return close_; }
    bool repaint_requested() const { return repaint_; }
    // Why the second window's frame must not be shown, when its picture check failed.
    const std::optional<std::string>& failure() const { return failure_; }

private:
    NativeWindow& window_;
    std::unique_ptr<SecondWindow>* second_;
    Renderer renderer_;
    std::array<float, 4> window_clear_color_{0, 0, 0, 1};
    std::optional<std::string> failure_;
    bool close_ = false;
    bool repaint_ = false;
};

}  // namespace

Uint32 prepare_window_for(Renderer renderer) {
    if (renderer == Renderer::Direct3D12) return gpu_window_flag();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    return SDL_WINDOW_OPENGL;
}

// The second window goes when the frame did not ask for it; the main context is current again.
void drop_unasked_second_window(std::unique_ptr<SecondWindow>& second, const GuiContext& main) {
    if (second && !std::exchange(second->shown_this_frame, false)) second.reset();
    main.make_current();
}

// Second window first, so its backend is shut down while the main one still runs.
struct Windows {
    std::unique_ptr<NativeWindow> main = std::make_unique<NativeWindow>();
    std::unique_ptr<SecondWindow> second;
    ~Windows() {
        second.reset();
        main.reset();
    }
};

std::expected<void, std::string> run_main_window(const MainWindowOptions& options,
                                                 const AppFactory& factory) {
    SDL_SetHint(SDL_HINT_APP_NAME, options.app_name.c_str());
    SdlVideo video;
    if (auto started = video.start(); !started) return started;
    reset_wake_up();

    Uint32 flags = SDL_WINDOW_RESIZABLE;
    if (!options.decorated) flags |= SDL_WINDOW_BORDERLESS;
    if (options.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    SDL_Rect area{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 800};
    // Without a window manager nothing maximises the window, so it starts as large as the
    // usable desktop anyway.
    if (options.maximized) SDL_GetDisplayUsableBounds(0, &area);
    // In points: the application sets its zoom when it is created, and may change it later.
    ZoomedMinimumSize minimum({options.min_inner_width, options.min_inner_height});
    Windows windows;
    NativeWindow& main = *windows.main;
    area.w = std::max(area.w, points_to_pixels(options.min_inner_width, main.gui.drawing_zoom()));
    area.h = std::max(area.h, points_to_pixels(options.min_inner_height, main.gui.drawing_zoom()));
    // A window opened now would show after the session's end.
    if (session_has_ended()) return {};
    // Shown only once its renderer runs, right after a last look: the session may end while the
    // renderer starts, which takes a while.
    if (auto opened =
            main.open(options.title.c_str(), area, flags | SDL_WINDOW_HIDDEN, options.renderer);
        !opened) {
        return opened;
    }
    if (session_has_ended()) return {};
    SDL_ShowWindow(main.handle.window);
    minimum.follow(main, main.gui.drawing_zoom());

    CreationContext creation{main.gui, main.renderer->adapter()};
    std::unique_ptr<GuiApp> app = factory(creation);
    main.gui.make_current();

    bool repaint = true;
    bool had_events = false;
    EventRouter router;
    KeyReleaseRepair key_repair(watch_display_events(main.handle.window));
    std::vector<SDL_Event> repaired;
    SessionEndWatch* session_end = nullptr;  // the watch below, once it is there
    const auto route = [&](const SDL_Event& event) {
        // A wake-up asks for this frame only; input asks for one more to settle.
        if (take_wake_up(event)) return;
        if (session_end != nullptr && session_end->take_event(event)) return;
        repaired.clear();
        key_repair.take(event, repaired);
        for (const SDL_Event& each : repaired) {
            had_events = true;
            router.route(each, {main.id(), &main.events},
                         windows.second ? RoutedWindow{windows.second->window.id(),
                                                       &windows.second->window.events}
                                        : RoutedWindow{});
        }
    };
    // Takes everything SDL holds now; a close of the program that came with it is queued behind
    // all of it.
    const auto route_pending = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) route(event);
        router.queue_held_close(main.events);
    };

    bool in_frame = false;
    // One frame of both windows, each with the input it may take; the reason when the frame
    // must not be shown. A close of the program asked for by the frame or taken with its input
    // is left in main.close_requested.
    const auto run_frame = [&]() -> std::optional<std::string> {
        const bool took_input = main.take_events(
            windows.second ? windows.second->window.events.oldest_arrival() : NO_ARRIVAL);
        // The second window is drawn inside the main window's frame, so while it is open a
        // minimised main window still runs its frames and only skips presenting them.
        const bool main_shown = !main.minimized();
        if (!main_shown && !windows.second) {
            repaint = false;
            return std::nullopt;
        }
        minimum.follow(main, main.gui.drawing_zoom());
        main.begin_frame();
        SdlFrame frame(main, &windows.second, options.renderer);
        frame.set_clear_color(app->clear_color());
        in_frame = true;
        app->update(frame);
        in_frame = false;
        const bool checked = main.picture_request.has_value();
        std::optional<std::string> failure = main.end_frame(app->clear_color(), main_shown);
        if (!failure) failure = frame.failure();
        drop_unasked_second_window(windows.second, main.gui);
        if (frame.close_requested()) main.close_requested = true;
        // One more frame after input lets hover and release states settle. A checked frame is
        // followed at once: one held back or not judged left the window as it was, and one that
        // passed lets in what waited for the check.
        repaint = checked || frame.repaint_requested() || had_events || took_input ||
                  main.gui.fonts_outdated() ||
                  (windows.second && windows.second->window.gui.fonts_outdated());
        return failure;
    };

    // Whatever the user typed before the session ended is taken in and the application has its
    // last word while the system waits; then the window closes. No frame can run inside
    // another, so during a frame (a modal dialog's loop) only the last word is had, in the
    // frame's toolkit context. Before a frame has been shown there is nothing the user could
    // have typed into, and a frame run now would be judged: one of a renderer that draws nothing
    // could fail the run, and the start would go on to the next renderer.
    bool session_ended = false;
    std::optional<std::string> session_failure;
    std::exception_ptr session_exception;
    const auto end_session = [&]() noexcept {
        if (std::exchange(session_ended, true)) return;
        try {
            if (!in_frame && main.first_frame_shown) {
                router.hold_close();
                route_pending();
                while (!main.close_requested) {
                    if ((session_failure = run_frame())) return;
                }
                main.gui.make_current();
            }
            app->on_session_end();
        } catch (...) {
            session_exception = std::current_exception();
        }
    };
    SessionEndWatch session_end_watch(main.handle.window, end_session);
    session_end = &session_end_watch;

    for (;;) {
        had_events = false;
        // Events a frame left for later are drawn without waiting for new ones.
        const bool input_waiting =
            !main.events.empty() || (windows.second && !windows.second->window.events.empty());
        const bool gesture =
            main.gesture.active || (windows.second && windows.second->window.gesture.active);
        SDL_Event event;
        if (!repaint && !gesture && !input_waiting && SDL_WaitEventTimeout(&event, 1000) != 0) {
            route(event);
        }
        route_pending();
        // The watch's own word may come a frame later, and no frame may be judged after the end.
        if (session_has_ended()) end_session();
        if (session_exception) std::rethrow_exception(session_exception);
        if (session_ended) break;

        // The application goes without on_close: nothing of a frame that was not shown is saved.
        if (auto failure = run_frame()) return std::unexpected(std::move(*failure));
        if (std::exchange(main.close_requested, false)) {
            main.gui.make_current();
            if (app->on_close()) break;
            // The application keeps the window open and shows why.
            repaint = true;
        }
    }
    if (session_failure) return std::unexpected(std::move(*session_failure));
    return {};
}

}  // namespace kx::platform
