// The program as it runs where the widget's own window cannot be created: the same start, data
// file and frames, but every request for a second native window is refused, so the widget shows
// inside the main window. For the end-to-end test of that case and its screenshots; it is built
// with the tests only.
#include <iostream>
#include <utility>

#include "kx/platform/environment.hpp"
#include "kx/platform/http_client.hpp"
#include "kx/ui/create_app.hpp"
#include "kx/ui/renderer_choice.hpp"

namespace {

using namespace kx;

// The runner's frame, with the second window refused as a renderer that cannot draw one would.
class NoSecondWindowFrame final : public platform::Frame {
public:
    explicit NoSecondWindowFrame(platform::Frame& frame) : frame_(frame) {}
    std::span<const platform::KeyPress> key_presses() const override {
        return frame_.key_presses();
    }
    platform::Modifiers modifiers() const override { return frame_.modifiers(); }
    void close_window() override { frame_.close_window(); }
    void request_repaint() override { frame_.request_repaint(); }
    void minimize_window() override { frame_.minimize_window(); }
    void set_maximized(bool maximized) override { frame_.set_maximized(maximized); }
    bool is_maximized() const override { return frame_.is_maximized(); }
    void start_drag() override { frame_.start_drag(); }
    void begin_resize(platform::ResizeEdge edge) override { frame_.begin_resize(edge); }
    std::optional<std::array<float, 2>> outer_position() const override {
        return frame_.outer_position();
    }
    platform::SecondWindowState show_second_window(const platform::SecondWindowOptions&,
                                                   const platform::SecondWindowContents&) override {
        platform::SecondWindowState state;
        state.failure = "second window refused for this test";
        return state;
    }
    void check_picture(std::vector<platform::WindowRect> regions,
                       platform::PictureCheck check) override {
        frame_.check_picture(std::move(regions), std::move(check));
    }

private:
    platform::Frame& frame_;
};

class WithoutSecondWindow final : public platform::GuiApp {
public:
    explicit WithoutSecondWindow(std::unique_ptr<platform::GuiApp> app) : app_(std::move(app)) {}
    void update(platform::Frame& frame) override {
        NoSecondWindowFrame refusing(frame);
        app_->update(refusing);
    }
    std::array<float, 4> clear_color() const override { return app_->clear_color(); }
    bool on_close() override { return app_->on_close(); }

private:
    std::unique_ptr<platform::GuiApp> app_;
};

}  // namespace

int main() {
    platform::init_http_client();
    const auto forced = platform::env_text("KX_CIZICI");
    const Renderer renderer =
        choose_renderers(forced ? std::optional<std::string_view>(*forced) : std::nullopt).front();
    const auto ran = platform::run_main_window(
        main_window_options(renderer), [&](platform::CreationContext& context) {
            return std::make_unique<WithoutSecondWindow>(
                create_app(context, std::nullopt, renderer, std::make_shared<AttemptProgress>()));
        });
    if (ran) return 0;
    std::cerr << ran.error() << '\n';
    return 1;
}
