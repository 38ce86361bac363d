/*
 * Checks how the program chooses and tries renderers at start. A forced choice is read from an
 * optional setting, and a fixed help text is built for when no renderer works. try_renderers runs
 * one attempt per renderer and decides whether to fall back to the next. A Script stands in for
 * the runner: each attempt runs the next scripted step, records the renderer it was for, and
 * reports through AttemptProgress how far it got. The tests compare the outcome's started,
 * failures and session_ended fields and the text written to the error stream.
 */
#include "kx/ui/startup.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "kx/ui/renderer_choice.hpp"

namespace kx {
namespace {

using R = Renderer;

TEST(ChooseRenderers, ForcedTrimmedAndCaseFolded) {
    // Library names come from platform, so naming a renderer's library forces that renderer just
    // as a short name does.
    const std::string opengl_library(platform::renderer_library_name(R::OpenGL));
    const std::string gpu_library(platform::renderer_library_name(R::Direct3D12));
    // Values are trimmed of Unicode spaces as well, such as the no-break space and tab, and
    // compared without case. An empty, unset, unknown, non-UTF-8 value, or one with an inner
    // space, gives the default order of Direct3D12 then OpenGL.
    const struct {
        std::optional<std::string_view> value;
        std::vector<Renderer> expected;
    } cases[] = {
        {" OpenGL ", {R::OpenGL}},
        {"\u00A0gl\t", {R::OpenGL}},
        {opengl_library, {R::OpenGL}},
        {"DX12", {R::Direct3D12}},
        {gpu_library, {R::Direct3D12}},
        {"", {R::Direct3D12, R::OpenGL}},
        {std::nullopt, {R::Direct3D12, R::OpenGL}},
        {"vulkan", {R::Direct3D12, R::OpenGL}},
        {"\xFFgl", {R::Direct3D12, R::OpenGL}},  // not UTF-8: as if unset
        {"g l", {R::Direct3D12, R::OpenGL}},
    };
    for (const auto& c : cases) {
        // value_or gives unset cases a readable label in a failure message.
        EXPECT_EQ(choose_renderers(c.value), c.expected) << c.value.value_or("(unset)");
    }
}

// The expected text is compared byte for byte, so any change in wording must be repeated here
// exactly.
constexpr std::string_view kWindowsFixedText =
    "Kestrane ekranı çizemediği için açılamadı.\n"
    "\n"
    "Bu genellikle ekran kartı sürücüsü eksik ya da çok eski olduğunda olur (sanal makine, "
    "Uzak Masaüstü veya \"Microsoft Temel Görüntü Bağdaştırıcısı\" kullanan bilgisayarlar).\n"
    "\n"
    "Çözüm önerileri:\n"
    "\xE2\x80\xA2 Windows Update'ten ya da üreticinin sitesinden ekran kartı sürücüsünü "
    "güncelleyin.\n"
    "\xE2\x80\xA2 Uzak Masaüstü ile bağlıysanız uygulamayı bilgisayarın kendisinde açmayı "
    "deneyin.\n"
    "\n"
    "Destek için bu pencereyi Ctrl+C ile kopyalayıp gönderebilirsiniz.\n"
    "\n"
    "Sürüm: 5.7.10\n";

// This text is wrapped by hand with its own line breaks, unlike the Windows text.
constexpr std::string_view kLinuxFixedText =
    "Kestrane ekranı çizemediği için açılamadı.\n"
    "\n"
    "Bu genellikle ekran kartı sürücüsü ya da Mesa eksik veya çok eski olduğunda, ekrana\n"
    "bağlanılamadığında ya da grafik hızlandırması olmayan bir uzak oturumda (SSH ile\n"
    "yönlendirilen pencere, VNC) olur.\n"
    "\n"
    "Çözüm önerileri:\n"
    "\xE2\x80\xA2 Dağıtımınızın paket yöneticisiyle ekran kartı sürücüsünü ve Mesa'yı kurun ya da\n"
    "  güncelleyin.\n"
    "\xE2\x80\xA2 Uygulamayı masaüstü oturumunuzda açın: DISPLAY ya da WAYLAND_DISPLAY\n"
    "  ulaşılabilir bir ekranı göstermeli ve o ekranı kullanma izniniz olmalı.\n"
    "\xE2\x80\xA2 Grafik hızlandırması olmayan bir uzak oturumdaysanız uygulamayı bilgisayarın\n"
    "  kendisinde açmayı deneyin.\n"
    "\n"
    "Destek için bu metni gönderebilirsiniz; uygulamayı uçbirimden açtıysanız aynı metni\n"
    "orada da bulursunuz.\n"
    "\n"
    "Sürüm: 5.7.10\n";

// Each system's advice, whichever system the test runs on.
TEST(StartupFailureText, OneAndTwoFailuresByteForByteOnEachSystem) {
    using platform::OperatingSystem;
    // Both systems are checked on whatever host runs the test, because the text depends only on
    // the system argument.
    const struct {
        OperatingSystem system;
        std::string_view fixed;
    } systems[] = {{OperatingSystem::Windows, kWindowsFixedText},
                   {OperatingSystem::Linux, kLinuxFixedText}};
    for (const auto& s : systems) {
        const std::string fixed(s.fixed);
        // Each failure adds a "label: text" line after the fixed part. A multi-line text is
        // appended unchanged with one final newline.
        EXPECT_EQ(build_startup_failure_text({{"gl3w (OpenGL)", "no display"}}, s.system),
                  fixed + "gl3w (OpenGL): no display\n");
        EXPECT_EQ(
            build_startup_failure_text({{"first", "vkCreateInstance: VK_ERROR_INCOMPATIBLE_DRIVER"},
                                        {"second", "line one\nline two"}},
                                       s.system),
            fixed +
                "first: vkCreateInstance: VK_ERROR_INCOMPATIBLE_DRIVER\n"
                "second: line one\nline two\n");
    }
}

// A scripted runner: per renderer, what the attempt does.
struct Script {
    // Steps are used by attempt count, not by renderer: the first attempt runs the first step,
    // whatever renderer it is for.
    std::vector<std::function<std::expected<void, std::string>(AttemptProgress&)>> steps;
    std::vector<Renderer> tried = {};

    StartupAttempt attempt() {
        return [this](Renderer renderer, const std::shared_ptr<AttemptProgress>& progress) {
            // An attempt beyond the scripted steps makes .at throw before tried records it.
            const auto step = steps.at(tried.size());
            // The lambda captures this, so the Script must outlive the attempt function it hands
            // out.
            tried.push_back(renderer);
            return step(*progress);
        };
    }
};

// The default order that choose_renderers gives when nothing is forced.
const std::vector<Renderer> kBoth{R::Direct3D12, R::OpenGL};
// The session never reports an end in these tests.
const std::function<bool()> kSessionGoesOn = [] { return false; };

TEST(TryRenderers, FirstFailsBeforeCreationSecondRuns) {
    Script script{{[](AttemptProgress&) {
                       return std::expected<void, std::string>(std::unexpected("no gpu"));
                   },
                   [](AttemptProgress& progress) {
                       progress.app_created = true;
                       return std::expected<void, std::string>();
                   }}};
    std::ostringstream errors;
    // A refusal before app_created lets the next renderer run. Only the refusal is written to
    // errors, and started reflects the second attempt's success.
    const StartupOutcome outcome = try_renderers(kBoth, script.attempt(), kSessionGoesOn, errors);
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(script.tried, kBoth);
    EXPECT_EQ(errors.str(), std::string(platform::renderer_label(R::Direct3D12)) + ": no gpu\n");
}

TEST(TryRenderers, BothFailInOrder) {
    Script script{
        {[](AttemptProgress&) { return std::expected<void, std::string>(std::unexpected("a")); },
         [](AttemptProgress&) -> std::expected<void, std::string> { throw 42; }}};
    std::ostringstream errors;
    // A thrown value that is not a standard exception is still caught and reported with the
    // generic message, so each attempt leaves one failure, in order.
    const StartupOutcome outcome = try_renderers(kBoth, script.attempt(), kSessionGoesOn, errors);
    EXPECT_FALSE(outcome.started);
    const std::vector<StartupFailure> expected{
        {std::string(platform::renderer_label(R::Direct3D12)), "a"},
        {std::string(platform::renderer_label(R::OpenGL)), "beklenmeyen hata"}};
    EXPECT_EQ(outcome.failures, expected);
    EXPECT_EQ(errors.str(),
              expected[0].label + ": a\n" + expected[1].label + ": beklenmeyen hata\n");
}

TEST(TryRenderers, FailureAfterCreationEndsTheFallBack) {
    Script script{{[](AttemptProgress& progress) -> std::expected<void, std::string> {
        progress.app_created = true;
        throw std::runtime_error("frame failed");
    }}};
    std::ostringstream errors;
    // Once app_created is set, a thrown failure ends the fall-back: OpenGL is never tried. The
    // exception's what() becomes the failure text.
    const StartupOutcome outcome = try_renderers(kBoth, script.attempt(), kSessionGoesOn, errors);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(script.tried, std::vector<Renderer>{R::Direct3D12});
    ASSERT_EQ(outcome.failures.size(), 1u);
    EXPECT_EQ(outcome.failures[0].text, "frame failed");
}

// The self test that could judge no frame closes its window and says why: no start, and the
// next renderer, which would meet the same window, is not tried.
TEST(TryRenderers, WindowClosedOnAFailureIsAFailedStart) {
    const std::string why = "ilk ekran sınanamadı: pencere küçük kaldı";
    Script script{{[&](AttemptProgress& progress) -> std::expected<void, std::string> {
        progress.app_created = true;
        progress.closed_on_failure = why;
        // Returning success is not enough: a closed_on_failure reason turns the attempt into a
        // failed start, stops the fall-back and is logged like any failure.
        return {};
    }}};
    std::ostringstream errors;
    const StartupOutcome outcome = try_renderers(kBoth, script.attempt(), kSessionGoesOn, errors);
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(script.tried, std::vector<Renderer>{R::Direct3D12});
    const std::string label(platform::renderer_label(R::Direct3D12));
    const std::vector<StartupFailure> expected{{label, why}};
    EXPECT_EQ(outcome.failures, expected);
    EXPECT_EQ(errors.str(), label + ": " + why + "\n");
}

TEST(TryRenderers, BlankFrameAfterCreationMovesOnToTheNextRenderer) {
    const std::string blank = "çizilen kare boş: markanın yerinde yalnızca arka plan var";
    Script script{{[&](AttemptProgress& progress) -> std::expected<void, std::string> {
                       progress.app_created = true;
                       // frame_blank overrides app_created: a blank first frame still lets the
                       // next renderer try.
                       progress.frame_blank = true;
                       return std::unexpected(blank);
                   },
                   [](AttemptProgress& progress) -> std::expected<void, std::string> {
                       progress.app_created = true;
                       return {};
                   }}};
    std::ostringstream errors;
    const StartupOutcome outcome = try_renderers(kBoth, script.attempt(), kSessionGoesOn, errors);
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ(script.tried, kBoth);
    EXPECT_EQ(errors.str(),
              std::string(platform::renderer_label(R::Direct3D12)) + ": " + blank + "\n");
}

// The session's end, whenever it comes during the start, leaves the renderers after it untried:
// a window of theirs would show after the end.
TEST(TryRenderers, NoRendererIsTriedAfterTheSessionEnded) {
    using Step = std::function<std::expected<void, std::string>(AttemptProgress&)>;
    // Each case resets ended before running. The steps set it during an attempt to simulate the
    // session ending at different points.
    bool ended = false;
    const Step blank_as_the_session_ends = [&](AttemptProgress& progress) {
        progress.app_created = true;
        progress.frame_blank = true;
        ended = true;
        return std::expected<void, std::string>(std::unexpected("çizilen kare boş"));
    };
    const Step refused_as_the_session_ends = [&](AttemptProgress&) {
        ended = true;
        return std::expected<void, std::string>(std::unexpected("no gpu"));
    };
    const Step thrown_as_the_session_ends =
        [&](AttemptProgress&) -> std::expected<void, std::string> {
        ended = true;
        throw std::runtime_error("device lost");
    };
    const Step runs = [](AttemptProgress& progress) {
        progress.app_created = true;
        return std::expected<void, std::string>();
    };
    const struct {
        const char* when;
        bool ended_before;
        std::vector<Step> steps;
        std::vector<Renderer> tried;
        bool started;
    } cases[] = {
        {"before the first attempt", true, {runs}, {}, false},
        {"while a blank renderer is judged",
         false,
         {blank_as_the_session_ends, runs},
         {R::Direct3D12},
         false},
        {"while a renderer is refused",
         false,
         {refused_as_the_session_ends, runs},
         {R::Direct3D12},
         false},
        {"while an attempt throws",
         false,
         {thrown_as_the_session_ends, runs},
         {R::Direct3D12},
         false},
        {"as the window closes at the end",
         false,
         {[&](AttemptProgress& progress) {
             ended = true;
             return runs(progress);
         }},
         {R::Direct3D12},
         true},
    };
    for (const auto& c : cases) {
        ended = c.ended_before;
        Script script{c.steps};
        std::ostringstream errors;
        const StartupOutcome outcome = try_renderers(
            kBoth, script.attempt(), [&] { return ended; }, errors);
        EXPECT_EQ(script.tried, c.tried) << c.when;
        EXPECT_TRUE(outcome.session_ended) << c.when;
        // session_ended is reported in every case. The last case still counts as started because
        // its attempt succeeded before the end was seen.
        EXPECT_EQ(outcome.started, c.started) << c.when;
    }
}

}  // namespace
}  // namespace kx
