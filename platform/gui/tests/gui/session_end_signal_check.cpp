// The end of the session (SIGTERM, SIGHUP) while a video session starts its main window, under a
// virtual X display: before the first frame and while the first frames are judged.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kx/platform/main_window.hpp"

namespace kx::platform {
namespace {

struct Seen {
    int created = 0;
    int frames = 0;
    int judged = 0;
    int closes = 0;
    int session_ends = 0;
};

// A window whose frames are held back while they are judged, as those of a renderer that draws
// nothing are until it is given up; a frame judged after the session has ended fails the run, as
// the last of them would. at_start ends the session in the constructor, else the first judging
// does.
class JudgedApp final : public GuiApp {
public:
    JudgedApp(Seen& seen, int signal, bool at_start) : seen_(seen), signal_(signal) {
        ++seen_.created;
        if (at_start) std::raise(signal_);
    }
    void update(Frame& frame) override {
        ++seen_.frames;
        frame.check_picture({{0, 0, 16, 16}}, [this](const std::vector<Picture>&) {
            if (++seen_.judged > 1) {
                return std::expected<PictureVerdict, std::string>(std::unexpect, "kare boş");
            }
            std::raise(signal_);
            return std::expected<PictureVerdict, std::string>(PictureVerdict::HoldBack);
        });
        frame.request_repaint();
    }
    std::array<float, 4> clear_color() const override { return {0, 0, 0, 1}; }
    bool on_close() override {
        ++seen_.closes;
        return true;
    }
    void on_session_end() override { ++seen_.session_ends; }

private:
    Seen& seen_;
    int signal_;
};

// Ended before its window could show a frame, a run takes no further frame to be judged (one
// that a blank renderer's check fails would fail the run, and the start would try the next
// renderer): the application has its last word and the run ends as after any session end. A run
// inside the same video session after that opens no window.
TEST(SessionEndAtStart, EndsTheRunWithoutAFrameJudgedAfterItAndOpensNoFurtherWindow) {
    const struct {
        const char* when;
        int signal;
        bool at_start;
        int frames;
    } cases[] = {
        {"SIGTERM as the application is made", SIGTERM, true, 0},
        {"SIGTERM while the first frame is judged", SIGTERM, false, 1},
        {"SIGHUP while the first frame is judged", SIGHUP, false, 1},
    };
    for (const Renderer renderer : {Renderer::OpenGL, Renderer::Direct3D12}) {
        for (const auto& c : cases) {
            const std::string what =
                std::string(c.when) + ", " + std::string(renderer_label(renderer));
            const VideoSession video;
            MainWindowOptions options;
            options.title = "Kestrane";
            options.renderer = renderer;
            Seen seen;
            const auto factory = [&](CreationContext&) {
                return std::make_unique<JudgedApp>(seen, c.signal, c.at_start);
            };
            const auto ran = run_main_window(options, factory);
            EXPECT_TRUE(ran) << what << ": " << ran.error();
            EXPECT_TRUE(session_has_ended()) << what;
            const auto next = run_main_window(options, factory);
            EXPECT_TRUE(next) << what;
            EXPECT_EQ(seen.created, 1) << what;
            EXPECT_EQ(seen.frames, c.frames) << what;
            EXPECT_EQ(seen.session_ends, 1) << what;
            EXPECT_EQ(seen.closes, 0) << what;
        }
    }
    EXPECT_FALSE(session_has_ended());
}

}  // namespace
}  // namespace kx::platform
