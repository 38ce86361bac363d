#include "kx/ui/widget/widget_window.hpp"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <random>

#include "widget/widget_host.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;

class WidgetWindow : public ::testing::Test {
protected:
    WidgetWindow()
        : dir_(fs::path(::testing::TempDir()) /
               ("kx-widget-" + std::to_string(std::random_device{}()))),
          host_(gui_) {
        fs::create_directories(dir_);
        // No fonts are loaded: the toolkit's own font keeps the frames fast.
        app_.data_path = dir_ / "veri.json";
        app_.persisted.widget.aktif = true;
    }
    ~WidgetWindow() override { fs::remove_all(dir_); }

    // One frame of the main window with the widget step alone.
    void frame() {
        if (gui_.fonts_outdated()) gui_.rebuild_fonts();
        gui_.make_current();
        ImGui::GetIO().DisplaySize = ImVec2(1280, 800);
        ImGui::GetIO().DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        show_widget_window(app_, host_);
        ImGui::Render();
    }

    fs::path dir_;
    platform::GuiContext gui_;
    AppState app_;
    test::WidgetHostFrame host_;
};

TEST_F(WidgetWindow, DescribedEveryFrameWithItsFormsSizeAndThePositionOncePerOpening) {
    app_.persisted.widget.konum = std::pair{300.0f, 200.0f};
    app_.persisted.widget.ustte = false;
    frame();
    ASSERT_TRUE(host_.last_options);
    EXPECT_EQ(host_.last_options->title, "Kestrane \u00B7 Widget");
    EXPECT_EQ(host_.last_options->inner_size, (std::array<float, 2>{340, 300}));
    EXPECT_EQ(host_.last_options->min_inner_size, (std::array<float, 2>{220, 120}));
    EXPECT_FALSE(host_.last_options->decorated);
    EXPECT_FALSE(host_.last_options->always_on_top);
    EXPECT_EQ(host_.last_options->outer_position, (std::array<float, 2>{300, 200}));
    EXPECT_TRUE(app_.widget_position_restored);

    app_.persisted.widget.kompakt = true;
    frame();
    EXPECT_EQ(host_.last_options->inner_size, (std::array<float, 2>{220, 160}));
    EXPECT_FALSE(host_.last_options->outer_position);

    // Closed: nothing is shown and the next opening sends the position again.
    app_.persisted.widget.aktif = false;
    app_.widget_focus = 1;
    frame();
    EXPECT_EQ(host_.shown, 2);
    EXPECT_FALSE(app_.widget_position_restored);
    EXPECT_EQ(app_.widget_focus, 0u);
}

TEST_F(WidgetWindow, OutOfBoundPositionIsNotSentAndACloseRequestClearsAktif) {
    app_.persisted.widget.konum = std::pair{12000.0f, 40.0f};
    frame();
    EXPECT_FALSE(host_.last_options->outer_position);
    EXPECT_TRUE(app_.widget_position_restored);

    host_.close_next = true;
    frame();
    EXPECT_FALSE(app_.persisted.widget.aktif);
}

}  // namespace
}  // namespace kx
