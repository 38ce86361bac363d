#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include "sdl/sdl_renderers.hpp"

// After the toolkit's own loader, which the OpenGL backend initialised.
#include <imgui_impl_opengl3_loader.h>

namespace kx::platform {
namespace {

class OpenGlRenderer final : public WindowRenderer {
public:
    OpenGlRenderer(SDL_Window* window, SDL_GLContext context)
        : window_(window), context_(context) {}

    ~OpenGlRenderer() override {
        if (initialised_) ImGui_ImplOpenGL3_Shutdown();
        SDL_GL_DeleteContext(context_);
    }

    std::expected<void, std::string> init() {
        SDL_GL_MakeCurrent(window_, context_);
        SDL_GL_SetSwapInterval(1);
        if (!ImGui_ImplOpenGL3_Init("#version 130")) {
            return std::unexpected("OpenGL 3 functions could not be loaded");
        }
        initialised_ = true;
        return {};
    }

    void new_frame() override {
        SDL_GL_MakeCurrent(window_, context_);
        ImGui_ImplOpenGL3_NewFrame();
    }

    void render(ImDrawData* draw_data, const std::array<float, 4>& clear) override {
        int width = 0;
        int height = 0;
        SDL_GL_GetDrawableSize(window_, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        ImGui_ImplOpenGL3_RenderDrawData(draw_data);
        SDL_GL_SwapWindow(window_);
    }

    void upload_fonts() override {
        SDL_GL_MakeCurrent(window_, context_);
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
