#include "kx/ui/create_app.hpp"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawn_text.hpp"
#include "kx/data/safe_save.hpp"
#include "kx/ui/first_screen_check.hpp"
#include "kx/ui/frame_update.hpp"
#include "kx/ui/theme.hpp"
#include "shell/shell_fixture.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::FakeFrame;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// The default state with the input records start-up adds for every mode (checked on their own
// in app_start_test.cpp).
PersistedState defaults_with_inputs_of(const AppState& app) {
    PersistedState defaults;
    defaults.inputs = app.persisted.inputs;
    return defaults;
}

TEST(BuildAppState, NoDataFileGivesTheDefaultsInTheDarkThemeAtZoomOne) {
    TempFolder dir;
    platform::GuiContext gui;
    const AppState app = build_app_state(gui, dir.path() / "veri.json");
    EXPECT_EQ(app.persisted, defaults_with_inputs_of(app));
    EXPECT_EQ(app.current_mode, "kdv");
    EXPECT_EQ(app.applied_theme, "dark");
    EXPECT_EQ(app.applied_zoom, 1.0);
    EXPECT_FALSE(app.notice.text);
    EXPECT_FALSE(app.recovery_copy_due);
    EXPECT_FLOAT_EQ(gui.zoom(), 1.0f);
    EXPECT_FALSE(fs::exists(dir.path() / "veri.json"));
}

TEST(BuildAppState, UnreadableFileGivesDefaultsSilentlyAndStaysUntouched) {
    TempFolder dir;
    const fs::path file = dir.path() / "veri.json";
    write_file(file, "{ bu json değil");
    platform::GuiContext gui;
    const AppState app = build_app_state(gui, file);
    EXPECT_EQ(app.persisted, defaults_with_inputs_of(app));
    EXPECT_FALSE(app.notice.text);
    EXPECT_TRUE(app.recovery_copy_due);  // the first save keeps it aside
    EXPECT_EQ(read_file(file), "{ bu json değil");
}

TEST(BuildAppState, StoredThemeAndZoomAreAppliedAndRecorded) {
    TempFolder dir;
    const fs::path file = dir.path() / "veri.json";
    PersistedState stored;
    stored.theme = "light";
    stored.font_scale = 1.1;
    write_file(file, *print_state_document(stored));
    platform::GuiContext gui;
    const AppState app = build_app_state(gui, file);
    EXPECT_EQ(app.persisted.theme, "light");
    EXPECT_EQ(app.applied_theme, "light");
    EXPECT_DOUBLE_EQ(app.applied_zoom, 1.1);
    EXPECT_FLOAT_EQ(gui.zoom(), 1.1f);
    EXPECT_EQ(pick_clear_color(app), clear_color_for("light"));
}

TEST(SelfTestReport, LabelAloneOnOpenGlAdapterLineOnTheGpuPath) {
    const platform::AdapterInfo adapter{"llvmpipe (LLVM 15.0.6, 256 bits)", "Cpu", "Vulkan"};
    EXPECT_EQ(build_self_test_report(Renderer::OpenGL, adapter),
              platform::renderer_label(Renderer::OpenGL));
    EXPECT_EQ(build_self_test_report(Renderer::Direct3D12, adapter),
              std::string(platform::renderer_label(Renderer::Direct3D12)) +
                  " | bagdastirici: llvmpipe (LLVM 15.0.6, 256 bits) | tur: Cpu | arka uc: Vulkan");
}

using Rgb = std::array<std::uint8_t, 3>;

constexpr Rgb kDarkClear{0x08, 0x0E, 0x1B};
constexpr Rgb kPanel{0x11, 0x1B, 0x2D};
const std::array<float, 4> kDarkClearColor{0x08 / 255.0f, 0x0E / 255.0f, 0x1B / 255.0f, 1.0f};

// A 100 x 20 picture of one colour, with `ink` pixels of another from its top-left corner on.
platform::Picture picture(Rgb background, int ink = 0, Rgb ink_colour = {0xE8, 0xEE, 0xF7}) {
    platform::Picture p{100, 20, {}};
    for (int i = 0; i < p.width * p.height; ++i) {
        const Rgb& c = i < ink ? ink_colour : background;
        p.rgba.insert(p.rgba.end(), {c[0], c[1], c[2], 0xFF});
    }
    return p;
}

TEST(FirstScreenCheck, TextMustStandOutFromTheClearColourAndTheBackground) {
    platform::Picture gradient = picture(kPanel);
    // The neighbouring band of a gradient and a grid line's faint tint are still background.
    const auto brighten = [&](int x, int y, std::uint8_t by) {
        std::uint8_t* p = &gradient.rgba[static_cast<std::size_t>(y * 100 + x) * 4];
        for (int i = 0; i < 3; ++i) p[i] = static_cast<std::uint8_t>(p[i] + by);
    };
    for (int x = 0; x < 100; ++x) brighten(x, 10, 3);
    for (int y = 0; y < 20; ++y) brighten(34, y, 11);
    const struct {
        const char* what;
        platform::Picture picture;
        bool shows;
    } cases[] = {
        {"only cleared", picture(kDarkClear), false},
        {"background alone", picture(kPanel), false},
        {"gradient and grid", gradient, false},
        {"a few stray pixels", picture(kPanel, 10), false},
        {"ink of the clear colour", picture(kPanel, 400, kDarkClear), false},
        {"text", picture(kPanel, 100), true},
        {"nothing read", platform::Picture{}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shows_text(c.picture, kDarkClearColor), c.shows) << c.what;
    }
    const std::array<float, 4> light_clear{0xF3 / 255.0f, 0xEF / 255.0f, 0xE6 / 255.0f, 1.0f};
    EXPECT_TRUE(shows_text(picture({0xFF, 0xFD, 0xF8}, 300, {0x1C, 0x23, 0x33}), light_clear));
    EXPECT_FALSE(shows_text(picture({0xF3, 0xEF, 0xE6}), light_clear));
}

TEST(FirstScreenCheck, ReasonNamesThePlacesThatShowNoText) {
    const std::vector<TextPlace> places{{"markanın", {}}, {"mod başlığının", {}}};
    const platform::Picture text = picture(kPanel, 300);
    const platform::Picture blank = picture(kDarkClear);
    EXPECT_EQ(blank_frame_reason(places, {text, text}, kDarkClearColor), std::nullopt);
    EXPECT_EQ(blank_frame_reason(places, {blank, text}, kDarkClearColor),
              "çizilen kare boş: markanın yerinde yalnızca arka plan var");
    EXPECT_EQ(blank_frame_reason(places, {blank, blank}, kDarkClearColor),
              "çizilen kare boş: markanın ve mod başlığının yerinde yalnızca arka plan var");
    // A renderer that cannot read back has nothing to judge.
    EXPECT_EQ(blank_frame_reason(places, {}, kDarkClearColor), std::nullopt);
}

// One look at the first screen: blank frames are held back until the last that a working
// renderer can be blamed for, and a frame that shows the text starts the count again.
TEST(FirstScreenCheck, JudgeHoldsBlankFramesBackUntilTheRendererIsToBlame) {
    using platform::PictureVerdict;
    using Verdict = std::expected<PictureVerdict, std::string>;
    const std::vector<TextPlace> places{{"markanın", {}}, {"mod başlığının", {}}};
    const std::vector<platform::Picture> text = {picture(kPanel, 300), picture(kPanel, 300)};
    const std::vector<platform::Picture> blank = {picture(kDarkClear), picture(kPanel, 300)};
    const Verdict hold = PictureVerdict::HoldBack;
    const Verdict show = PictureVerdict::Show;
    const Verdict fail =
        std::unexpected("çizilen kare boş: markanın yerinde yalnızca arka plan var");
    const struct {
        const char* what;
        std::vector<std::vector<platform::Picture>> frames;
        std::vector<Verdict> verdicts;
    } cases[] = {
        {"text at once", {text}, {show}},
        {"nothing read back", {{}}, {show}},
        {"blank while a resize lasts", {blank, blank, text}, {hold, hold, show}},
        {"a renderer that draws nothing", {blank, blank, blank}, {hold, hold, fail}},
        {"counted afresh after text",
         {blank, blank, text, blank, blank, blank},
         {hold, hold, show, hold, hold, fail}},
    };
    for (const auto& c : cases) {
        FirstScreenJudge judge;
        std::vector<Verdict> verdicts;
        for (const auto& frame : c.frames) {
            verdicts.push_back(judge.judge(places, frame, kDarkClearColor));
        }
        EXPECT_EQ(verdicts, c.verdicts) << c.what;
    }
}

// The program's window and its self test on frames without a renderer; the test answers their
// picture checks.
class AppFrames : public ::testing::Test {
protected:
    ShellApp shell(std::optional<std::string> unlocked_notice = std::nullopt,
                   std::optional<std::string> data_file_unreadable = std::nullopt) {
        gui_.rebuild_fonts();
        AppState app = build_app_state(gui_, dir_.path() / "veri.json");
        app.data_file_unreadable = std::move(data_file_unreadable);
        return ShellApp(
            std::move(app), gui_, progress_, [this](AppState&) { ++shown_; },
            std::move(unlocked_notice));
    }

    // One frame of the app; gives what the frame asked for. The second window is refused when
    // refusal is not empty.
    FakeFrame frame_of(platform::GuiApp& app, ImVec2 size = ImVec2(1280, 800),
                       const std::string& refusal = "") {
        ImGui::GetIO().DisplaySize = size;
        ImGui::GetIO().DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        FakeFrame frame({}, testing::kNoModifiers);
        frame.second_window_failure = refusal;
        app.update(frame);
        ImGui::Render();
        return frame;
    }

    TempFolder dir_;
    platform::GuiContext gui_;
    std::shared_ptr<AttemptProgress> progress_ = std::make_shared<AttemptProgress>();
    int shown_ = 0;
    const std::vector<platform::Picture> text_ = {picture(kPanel, 300), picture(kPanel, 300)};
    const std::vector<platform::Picture> blank_ = {picture(kDarkClear), picture(kDarkClear)};
};

TEST_F(AppFrames, FirstFrameIsCheckedWhereTheBrandAndTheModeTitleAreDrawn) {
    ShellApp app = shell();
    FakeFrame first = frame_of(app);
    ASSERT_EQ(first.picture_checks.size(), 1u);
    const auto& regions = first.picture_checks[0].regions;
    ASSERT_EQ(regions.size(), 2u);
    for (const platform::WindowRect& r : regions) {
        EXPECT_GT(r.width, 20.0f);
        EXPECT_GT(r.height, 10.0f);
    }
    EXPECT_LT(regions[0].top, regions[1].top);  // the brand in the top bar, the title below
    EXPECT_EQ(first.picture_checks[0].check(text_), platform::PictureVerdict::Show);
    EXPECT_EQ(shown_, 1);
    EXPECT_FALSE(progress_->frame_blank);
    EXPECT_TRUE(frame_of(app).picture_checks.empty());
}

// A frame the renderer did not draw, or drew while the window's size changed, is not judged:
// the next frame asks again, with the places as that frame drew them.
TEST_F(AppFrames, FrameNotJudgedLeavesTheCheckToTheNextFrame) {
    ShellApp app = shell();
    FakeFrame first = frame_of(app, ImVec2(1400, 900));
    ASSERT_EQ(first.picture_checks.size(), 1u);
    EXPECT_EQ(first.repaints, 1);
    FakeFrame second = frame_of(app, ImVec2(760, 600));
    ASSERT_EQ(second.picture_checks.size(), 1u);
    EXPECT_NE(second.picture_checks[0].regions[1].left, first.picture_checks[0].regions[1].left);
    EXPECT_EQ(second.picture_checks[0].check(text_), platform::PictureVerdict::Show);
    EXPECT_EQ(shown_, 1);
    EXPECT_TRUE(frame_of(app).picture_checks.empty());
}

// The notice of a start without the lock, or with a data file this user may not read, comes
// once the first frame has been shown, so its time to be read starts when the user can see it;
// the frame that is checked shows none.
TEST_F(AppFrames, StartNoticeComesWithTheFirstShownFrame) {
    const struct {
        std::optional<std::string> unlocked;
        std::optional<std::string> unreadable;
        std::string shown;
    } cases[] = {
        {"Kilit dosyası bir klasör.", std::nullopt, "Kilit dosyası bir klasör."},
        {std::nullopt, "Veri dosyası okunamıyor.", "Veri dosyası okunamıyor."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        ShellApp app = shell(c.unlocked, c.unreadable);
        for (int unjudged = 0; unjudged < 2; ++unjudged) {
            frame_of(app);
            EXPECT_EQ(test::drawn_rows("Bildirim"), std::vector<std::string>{});
        }
        FakeFrame checked = frame_of(app);
        ASSERT_EQ(checked.picture_checks.size(), 1u);
        EXPECT_EQ(checked.picture_checks[0].check(text_), platform::PictureVerdict::Show);
        // The notice's letters come into the atlas after the frame it first appears in, as the
        // runner has them; its window shows once it has taken its size with them.
        frame_of(app);
        ASSERT_TRUE(gui_.fonts_outdated());
        gui_.rebuild_fonts();
        std::vector<std::string> shown;
        for (int frame = 0; frame < 2 && shown.empty(); ++frame) {
            frame_of(app);
            shown = test::drawn_rows("Bildirim");
        }
        EXPECT_EQ(shown, std::vector<std::string>{test::without_blanks(c.shown)});
    }
}

TEST_F(AppFrames, BlankFramesInARowGiveTheReasonAndLetTheNextRendererTry) {
    ShellApp app = shell();
    for (int n = 1; n < kBlankFramesOfAFailedRenderer; ++n) {
        FakeFrame frame = frame_of(app);
        ASSERT_EQ(frame.picture_checks.size(), 1u);
        EXPECT_EQ(frame.picture_checks[0].check(blank_), platform::PictureVerdict::HoldBack);
        EXPECT_FALSE(progress_->frame_blank);
    }
    FakeFrame last = frame_of(app);
    ASSERT_EQ(last.picture_checks.size(), 1u);
    const auto verdict = last.picture_checks[0].check(blank_);
    ASSERT_FALSE(verdict);
    EXPECT_TRUE(verdict.error().starts_with("çizilen kare boş: ")) << verdict.error();
    EXPECT_TRUE(progress_->frame_blank);
    EXPECT_EQ(shown_, 0);  // no update check was started
    EXPECT_FALSE(fs::exists(dir_.path() / "veri.json"));
}

bool overlap(const platform::WindowRect& a, const ImRect& b) {
    return a.left < b.Max.x && b.Min.x < a.left + a.width && a.top < b.Max.y &&
           b.Min.y < a.top + a.height;
}

// The windows drawn in the last frame over any of the regions, besides the page itself.
std::vector<std::string> windows_over(const std::vector<platform::WindowRect>& regions) {
    std::vector<std::string> over;
    for (ImGuiWindow* window : GImGui->Windows) {
        if (!window->Active || window->Hidden || window->ParentWindow != nullptr ||
            std::string_view(window->Name) == "##sayfa") {
            continue;
        }
        for (const platform::WindowRect& region : regions) {
            if (overlap(region, window->Rect())) {
                over.emplace_back(window->Name);
                break;
            }
        }
    }
    return over;
}

// The widget inside the main window, where its own window cannot be made, stored at places all
// over the brand and the mode title: the frame that is checked shows both uncovered, and the
// widget comes in the frame after it, where it was put.
TEST_F(AppFrames, WidgetInsideTheMainWindowNeverCoversTheCheckedText) {
    const ImVec2 size(1300, 800);
    ShellApp plain = shell();
    const std::vector<platform::WindowRect> regions =
        frame_of(plain, size).picture_checks.at(0).regions;
    ASSERT_EQ(regions.size(), 2u);
    int placed = 0;
    int covering_later = 0;
    for (const bool kompakt : {true, false}) {
        const ImVec2 widget = kompakt ? ImVec2(220, 160) : ImVec2(340, 430);
        for (const platform::WindowRect& region : regions) {
            // Five by five places from where the widget's corner just reaches the region's
            // top-left to where it just leaves its bottom-right.
            for (int i = 1; i <= 5; ++i) {
                for (int j = 1; j <= 5; ++j) {
                    const float x = region.left - widget.x + (region.width + widget.x) * i / 6;
                    const float y = region.top - widget.y + (region.height + widget.y) * j / 6;
                    write_file(
                        dir_.path() / "veri.json",
                        std::string(R"({"history": [], "widget": {"aktif": true, "kompakt": )") +
                            (kompakt ? "true" : "false") + R"(, "konum": [)" +
                            std::to_string(std::max(x, 0.0f)) + ", " +
                            std::to_string(std::max(y, 0.0f)) + "]}}");
                    ShellApp app = shell();
                    FakeFrame first = frame_of(app, size, "refused");
                    ASSERT_EQ(first.picture_checks.size(), 1u);
                    EXPECT_EQ(windows_over(first.picture_checks[0].regions),
                              std::vector<std::string>{})
                        << (kompakt ? "compact" : "full") << " at " << x << ", " << y;
                    (void)first.picture_checks[0].check(text_);
                    (void)frame_of(app, size, "refused");
                    ++placed;
                    if (!windows_over(regions).empty()) ++covering_later;
                }
            }
        }
    }
    EXPECT_EQ(placed, 100);
    // Most places put the widget over the text once the check is done.
    EXPECT_GT(covering_later, placed / 2);
}

TEST_F(AppFrames, SelfTestWritesTheReportWhenTheFifthFrameShowsText) {
    const fs::path report = dir_.path() / "rapor.txt";
    SelfTestApp app(shell(), report, "gl3w (OpenGL)");
    for (int n = 1; n <= 6; ++n) {
        FakeFrame frame = frame_of(app);
        EXPECT_GE(frame.repaints, 1) << n;
        EXPECT_EQ(frame.closes, n == 6 ? 1 : 0) << n;
        EXPECT_EQ(frame.picture_checks.size(), n == 1 || n == 5 ? 1u : 0u) << n;
        for (const auto& request : frame.picture_checks) {
            EXPECT_EQ(request.check(text_), platform::PictureVerdict::Show) << n;
        }
        EXPECT_EQ(fs::exists(report), n >= 5) << n;
    }
    EXPECT_EQ(read_file(report), "TAMAM\ngl3w (OpenGL)\n");
    EXPECT_EQ(shown_, 1);
}

// A fifth frame that is not drawn (a resize) leaves the report to the next frame that is.
TEST_F(AppFrames, SelfTestJudgesTheNextDrawnFrameWhenTheFifthIsSkipped) {
    const fs::path report = dir_.path() / "rapor.txt";
    SelfTestApp app(shell(), report, "gl3w (OpenGL)");
    for (int n = 1; n <= 7; ++n) {
        FakeFrame frame = frame_of(app);
        EXPECT_EQ(frame.closes, n == 7 ? 1 : 0) << n;
        EXPECT_EQ(frame.picture_checks.size(), n == 1 || n == 5 || n == 6 ? 1u : 0u) << n;
        if (n == 1 || n == 6) {
            for (const auto& request : frame.picture_checks) (void)request.check(text_);
        }
        EXPECT_EQ(fs::exists(report), n >= 6) << n;
        if (frame.closes > 0) break;
    }
    EXPECT_EQ(read_file(report), "TAMAM\ngl3w (OpenGL)\n");
}

TEST_F(AppFrames, SelfTestWhoseFramesStayBlankWritesNoReportAndEndsTheAttempt) {
    const fs::path report = dir_.path() / "rapor.txt";
    SelfTestApp app(shell(), report, "gl3w (OpenGL)");
    std::optional<std::string> failure;
    for (int n = 1; n <= 4 + kBlankFramesOfAFailedRenderer && !failure; ++n) {
        FakeFrame frame = frame_of(app);
        EXPECT_EQ(frame.closes, 0) << n;
        for (const auto& request : frame.picture_checks) {
            const auto verdict = request.check(n >= 5 ? blank_ : text_);
            if (!verdict) failure = verdict.error();
        }
    }
    EXPECT_TRUE(failure);
    EXPECT_FALSE(fs::exists(report));
    EXPECT_TRUE(progress_->frame_blank);
}

bool whole_inside(const platform::WindowRect& r, ImVec2 window) {
    return r.left >= 0 && r.top >= 0 && r.left + r.width <= window.x &&
           r.top + r.height <= window.y;
}

// What a renderer reads back of the regions at a window of the given size: a working one finds
// text in a region the window shows whole; the part of a region the window cuts off is not
// there to read, and what is left of it may be background only (the top of a title's line).
std::vector<platform::Picture> read_back(const std::vector<platform::WindowRect>& regions,
                                         ImVec2 window, bool draws) {
    std::vector<platform::Picture> pictures;
    for (const platform::WindowRect& r : regions) {
        pictures.push_back(draws && whole_inside(r, window) ? picture(kPanel, 300)
                                                            : picture(kDarkClear));
    }
    return pictures;
}

// Without a window manager nothing holds the window at its minimum size: at 359 x 180 the
// compact layout's mode title reaches past the bottom edge, and at 40 x 20 or one pixel neither
// the brand nor the mode title is whole. The self test judges what the window shows whole: it
// passes a renderer that draws and fails one that draws nothing; a window that shows neither
// whole is judged neither way, and once it has done so for kSelfTestWaitForAWholeFrame after the
// fifth frame, the self test closes it and its attempt fails with why.
TEST_F(AppFrames, SelfTestJudgesOnlyWhatTheWindowShowsWhole) {
    enum class End { Tamam, Blank, NotJudged };
    const struct {
        ImVec2 window;
        bool draws;
        End end;
    } cases[] = {
        {ImVec2(359, 180), true, End::Tamam},   {ImVec2(359, 180), false, End::Blank},
        {ImVec2(1280, 800), true, End::Tamam},  {ImVec2(1280, 800), false, End::Blank},
        {ImVec2(40, 20), true, End::NotJudged}, {ImVec2(40, 20), false, End::NotJudged},
        {ImVec2(1, 1), false, End::NotJudged},
    };
    const std::chrono::seconds frame_time(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.window.x << " x " << c.window.y << (c.draws ? ", drawing" : ", blank"));
        TempFolder dir;
        const fs::path report = dir.path() / "rapor.txt";
        progress_ = std::make_shared<AttemptProgress>();
        MonotonicTime now{};
        SelfTestApp app(shell(), report, "gl3w (OpenGL)", [&] { return now; });
        std::optional<std::string> blank;
        int closed_at = 0;
        for (int n = 1; n <= 40 && !blank && closed_at == 0; ++n, now += frame_time) {
            FakeFrame frame = frame_of(app, c.window);
            if (frame.closes > 0) closed_at = n;
            for (const auto& request : frame.picture_checks) {
                for (const platform::WindowRect& r : request.regions) {
                    EXPECT_TRUE(whole_inside(r, c.window)) << "frame " << n;
                }
                const auto verdict = request.check(read_back(request.regions, c.window, c.draws));
                if (!verdict) blank = verdict.error();
            }
        }
        EXPECT_EQ(fs::exists(report), c.end == End::Tamam);
        EXPECT_EQ(blank.has_value(), c.end == End::Blank) << blank.value_or("");
        EXPECT_EQ(progress_->frame_blank, c.end == End::Blank);
        if (c.end == End::NotJudged) {
            EXPECT_EQ(closed_at, 5 + kSelfTestWaitForAWholeFrame / frame_time);
            EXPECT_EQ(progress_->closed_on_failure,
                      "ilk ekran sınanamadı: pencere 10 saniye boyunca markayı da mod başlığını "
                      "da bütünüyle gösteremeyecek kadar küçük kaldı");
        } else {
            EXPECT_EQ(progress_->closed_on_failure, std::nullopt);
        }
    }
}

// A start that a window manager holds small: frames that show neither place whole are shown
// without a verdict and ask for no next frame (a tiny window does not draw frame after frame),
// and the first frame after the window grows is judged: a renderer that draws nothing fails
// there, and the next one is tried; one that draws is shown.
TEST_F(AppFrames, StartHeldSmallJudgesTheFramesAfterTheWindowGrows) {
    for (const bool draws : {true, false}) {
        SCOPED_TRACE(draws ? "drawing" : "blank");
        progress_ = std::make_shared<AttemptProgress>();
        shown_ = 0;
        ShellApp app = shell();
        for (int n = 0; n < 3; ++n) {
            const FakeFrame small = frame_of(app, ImVec2(40, 20));
            EXPECT_TRUE(small.picture_checks.empty());
            EXPECT_EQ(small.repaints, 0);
        }
        const ImVec2 grown(1300, 800);
        std::optional<std::string> blank;
        int judged = 0;
        for (int n = 0; n < 5 && !blank && shown_ == 0; ++n) {
            FakeFrame frame = frame_of(app, grown);
            ASSERT_EQ(frame.picture_checks.size(), 1u);
            ++judged;
            const auto& request = frame.picture_checks[0];
            const auto verdict = request.check(read_back(request.regions, grown, draws));
            if (!verdict) blank = verdict.error();
        }
        EXPECT_EQ(judged, draws ? 1 : kBlankFramesOfAFailedRenderer);
        EXPECT_EQ(shown_, draws ? 1 : 0);
        EXPECT_EQ(progress_->frame_blank, !draws);
    }
}

// Sizes a window manager may give one after the other, at both ends of the zoom: a window grown
// in steps from one pixel, and a storm of resizes between tiny and large. Every frame judged has
// its places whole inside the window; a renderer that draws is shown at its first judged frame
// and never failed, one that draws nothing is never shown and fails at its
// kBlankFramesOfAFailedRenderer-th judged frame, however many frames between were too small.
TEST_F(AppFrames, NoFalseVerdictWhileTheWindowChangesItsSize) {
    const struct {
        const char* what;
        std::vector<ImVec2> sizes;
    } runs[] = {
        {"grown in steps",
         {ImVec2(1, 1), ImVec2(40, 20), ImVec2(100, 40), ImVec2(200, 60), ImVec2(359, 180),
          ImVec2(500, 300), ImVec2(760, 480), ImVec2(1300, 800)}},
        {"resize storm",
         {ImVec2(1300, 800), ImVec2(40, 20), ImVec2(1, 1), ImVec2(760, 480), ImVec2(40, 20),
          ImVec2(1920, 1080), ImVec2(2, 600), ImVec2(359, 180), ImVec2(1300, 3),
          ImVec2(1040, 700)}},
    };
    for (const char* zoom : {"1", "1.25"}) {
        write_file(dir_.path() / "veri.json",
                   std::string(R"({"history": [], "settings": {"fontScale": )") + zoom + "}}");
        for (const auto& run : runs) {
            for (const bool draws : {true, false}) {
                SCOPED_TRACE(::testing::Message() << run.what << " at zoom " << zoom
                                                  << (draws ? ", drawing" : ", blank"));
                progress_ = std::make_shared<AttemptProgress>();
                shown_ = 0;
                ShellApp app = shell();
                int judged = 0;
                std::optional<std::string> blank;
                // Twice through the sizes: a blank renderer may meet fewer judged frames in one.
                for (std::size_t n = 0; n < 2 * run.sizes.size() && !blank && shown_ == 0; ++n) {
                    const ImVec2 size = run.sizes[n % run.sizes.size()];
                    FakeFrame frame = frame_of(app, size);
                    for (const auto& request : frame.picture_checks) {
                        ++judged;
                        for (const platform::WindowRect& r : request.regions) {
                            EXPECT_TRUE(whole_inside(r, size)) << size.x << " x " << size.y;
                        }
                        const auto verdict = request.check(read_back(request.regions, size, draws));
                        if (!verdict) blank = verdict.error();
                    }
                }
                EXPECT_EQ(judged, draws ? 1 : kBlankFramesOfAFailedRenderer);
                EXPECT_EQ(shown_, draws ? 1 : 0);
                EXPECT_EQ(blank.has_value(), !draws);
            }
        }
    }
}

// From the minimum size up the window shows both places whole, at either end of the zoom, so
// both are judged.
TEST_F(AppFrames, BothPlacesAreJudgedAtEverySizeFromTheMinimumUp) {
    for (const char* zoom : {"0.85", "1.25"}) {
        write_file(dir_.path() / "veri.json",
                   std::string(R"({"history": [], "settings": {"fontScale": )") + zoom + "}}");
        for (const ImVec2 size : {ImVec2(760, 480), ImVec2(1039, 600), ImVec2(1180, 700),
                                  ImVec2(1280, 800), ImVec2(1920, 1080)}) {
            ShellApp app = shell();
            const FakeFrame frame = frame_of(app, size);
            ASSERT_EQ(frame.picture_checks.size(), 1u);
            EXPECT_EQ(frame.picture_checks[0].regions.size(), 2u)
                << size.x << " x " << size.y << " at zoom " << zoom;
        }
    }
}

}  // namespace
}  // namespace kx
