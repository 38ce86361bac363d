#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <vector>

#include "sdl/sdl_renderers.hpp"

// After the toolkit's own loader, which the OpenGL backend initialised.
#include <imgui_impl_opengl3_loader.h>

namespace kx::platform {
namespace {

// Every window has its own GL context, and GL calls go to whichever is current: each call that
// touches GL makes this window's context current first, since the other window's frame, drawn in
// between, leaves its own current.
class OpenGlRenderer final : public WindowRenderer {
public:
    OpenGlRenderer(SDL_Window* window, SDL_GLContext context)
        : window_(window), context_(context) {}

    // The backend's objects are names in this context; deleted while another window's context
    // is current, they would be that window's texture, buffers and shader.
    ~OpenGlRenderer() override {
        SDL_Window* const previous_window = SDL_GL_GetCurrentWindow();
        const SDL_GLContext previous = SDL_GL_GetCurrentContext();
        make_current();
        if (initialised_) ImGui_ImplOpenGL3_Shutdown();
        SDL_GL_DeleteContext(context_);
        if (previous != nullptr && previous != context_) {
            SDL_GL_MakeCurrent(previous_window, previous);
        }
    }

    std::expected<void, std::string> init() {
        make_current();
        SDL_GL_SetSwapInterval(1);
        if (!ImGui_ImplOpenGL3_Init("#version 130")) {
            return std::unexpected("OpenGL 3 functions could not be loaded");
        }
        initialised_ = true;
        return {};
    }

    void new_frame() override {
        make_current();
        ImGui_ImplOpenGL3_NewFrame();
    }

    bool render(ImDrawData* draw_data, const std::array<float, 4>& clear,
                const FrameReadBack* read_back) override {
        make_current();
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(draw_data);
        if (read_back != nullptr &&
            !read_back->present_if(read_pictures(read_back->rects, height))) {
            // Mesa's software path takes the window's size for its back buffer only at a swap:
            // a frame held back after a resize would leave the next ones drawn into a buffer of
            // the old size, read back blank. The window shows its clear colour instead.
            glClear(GL_COLOR_BUFFER_BIT);
            SDL_GL_SwapWindow(window_);
            return false;
        }
        SDL_GL_SwapWindow(window_);
        return true;
    }

    void upload_fonts() override {
        make_current();
        // The backend's device objects include a font texture. Made here, before the first
        // frame, they hold the atlas just built; its first frame would otherwise make them
        // itself, with a second texture from the atlas's pixels, which are gone by then.
        if (device_objects_) {
            ImGui_ImplOpenGL3_DestroyFontsTexture();
            ImGui_ImplOpenGL3_CreateFontsTexture();
        } else {
            ImGui_ImplOpenGL3_CreateDeviceObjects();
            device_objects_ = true;
        }
        release_font_pixels();
    }

    std::optional<AdapterInfo> adapter() const override { return std::nullopt; }

private:
    void make_current() const { SDL_GL_MakeCurrent(window_, context_); }

    // From the back buffer, whose rows run bottom-up; rows of 4-byte pixels need no alignment.
    static std::vector<Picture> read_pictures(const std::vector<PixelRect>& rects,
                                              int drawable_height) {
        std::vector<Picture> pictures;
        std::vector<std::uint8_t> rows;
        for (const PixelRect& rect : rects) {
            rows.assign(static_cast<std::size_t>(rect.width) * rect.height * 4, 0);
            if (!rows.empty()) {
                glReadPixels(rect.x, drawable_height - rect.y - rect.height, rect.width,
                             rect.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
            }
            pictures.push_back(picture_from_rows(rows.data(),
                                                 static_cast<std::size_t>(rect.width) * 4,
                                                 rect.width, rect.height, true, true));
        }
        return pictures;
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    bool initialised_ = false;
    bool device_objects_ = false;
};

}  // namespace

std::expected<std::unique_ptr<WindowRenderer>, std::string> create_opengl_renderer(
    SDL_Window* window) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return std::unexpected(std::string("SDL_GL_CreateContext: ") + SDL_GetError());
    }
    auto renderer = std::make_unique<OpenGlRenderer>(window, context);
    if (auto ready = renderer->init(); !ready) return std::unexpected(ready.error());
    return renderer;
}

}  // namespace kx::platform
