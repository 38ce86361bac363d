/*
 * Tries the renderers in turn until one starts the app, and otherwise reports why none did. The
 * report has a heading, advice that depends on the operating system, a version line and one line
 * per failed renderer in the order tried. try_renderers collects those failures and prints each to
 * an error stream as it happens. report_startup_failure then writes the report to a self-test file
 * prefixed with "HATA", or to standard error and an error message box. It returns 1.
 */
#include "kx/ui/startup.hpp"

#include <exception>
#include <iostream>
#include <string_view>

#include "kx/data/version.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/message_box.hpp"

namespace kx {

namespace {

constexpr std::string_view kWindowsAdvice =
    "Bu genellikle ekran kartı sürücüsü eksik ya da çok eski olduğunda olur (sanal makine, "
    "Uzak Masaüstü veya \"Microsoft Temel Görüntü Bağdaştırıcısı\" kullanan bilgisayarlar).\n"
    "\n"
    "Çözüm önerileri:\n"
    "\u2022 Windows Update'ten ya da üreticinin sitesinden ekran kartı sürücüsünü güncelleyin.\n"
    "\u2022 Uzak Masaüstü ile bağlıysanız uygulamayı bilgisayarın kendisinde açmayı deneyin.\n"
    "\n"
    "Destek için bu pencereyi Ctrl+C ile kopyalayıp gönderebilirsiniz.\n";

// The message box here neither wraps its lines nor offers a copy (the same text goes to standard
// error), so the lines are broken to fit a small screen.
constexpr std::string_view kLinuxAdvice =
    "Bu genellikle ekran kartı sürücüsü ya da Mesa eksik veya çok eski olduğunda, ekrana\n"
    "bağlanılamadığında ya da grafik hızlandırması olmayan bir uzak oturumda (SSH ile\n"
    "yönlendirilen pencere, VNC) olur.\n"
    "\n"
    "Çözüm önerileri:\n"
    "\u2022 Dağıtımınızın paket yöneticisiyle ekran kartı sürücüsünü ve Mesa'yı kurun ya da\n"
    "  güncelleyin.\n"
    "\u2022 Uygulamayı masaüstü oturumunuzda açın: DISPLAY ya da WAYLAND_DISPLAY\n"
    "  ulaşılabilir bir ekranı göstermeli ve o ekranı kullanma izniniz olmalı.\n"
    "\u2022 Grafik hızlandırması olmayan bir uzak oturumdaysanız uygulamayı bilgisayarın\n"
    "  kendisinde açmayı deneyin.\n"
    "\n"
    "Destek için bu metni gönderebilirsiniz; uygulamayı uçbirimden açtıysanız aynı metni\n"
    "orada da bulursunuz.\n";

// Why a start may find nothing that draws, and what helps, where the system makes a difference:
// the lines between the heading and the version line.
std::string_view advice_on(platform::OperatingSystem system) {
    // Any other system value returns an empty view, so the text goes straight from the heading to
    // the version line.
    switch (system) {
        case platform::OperatingSystem::Windows:
            return kWindowsAdvice;
        case platform::OperatingSystem::Linux:
            return kLinuxAdvice;
    }
    return {};
}

}  // namespace

std::string build_startup_failure_text(const std::vector<StartupFailure>& failures,
                                       platform::OperatingSystem system) {
    std::string text = "Kestrane ekranı çizemediği için açılamadı.\n\n";
    text += advice_on(system);
    text += "\nSürüm: ";
    text += APP_VERSION;
    text += '\n';
    // Failures are listed in the order the renderers were tried.
    for (const StartupFailure& failure : failures) {
        text += failure.label + ": " + failure.text + '\n';
    }
    return text;
}

void show_startup_failure_dialog(const std::string& text) {
    // The text reaches standard error, flushed, before the message box is shown.
    std::cerr << text << '\n' << std::flush;
    platform::show_message_box(platform::MessageLevel::Error, "Kestrane açılamadı", text);
}

StartupOutcome try_renderers(std::span<const Renderer> renderers, const StartupAttempt& attempt,
                             const std::function<bool()>& session_ended, std::ostream& errors) {
    // The outcome starts as not started with no failures.
    StartupOutcome outcome;
    for (Renderer renderer : renderers) {
        // A window opened now would show after the session's end.
        if (session_ended()) break;
        // Each attempt gets a fresh progress record. Through it the attempt reports whether the
        // app was created, whether its frame came out blank, and any failure message given when
        // the window closed.
        auto progress = std::make_shared<AttemptProgress>();
        std::string failure;
        try {
            auto ran = attempt(renderer, progress);
            // An attempt counts as started only when it returned success and the window did not
            // close on a failure. Otherwise the failure text comes from the closing message or the
            // returned error.
            if (ran && !progress->closed_on_failure) {
                outcome.started = true;
                break;
            }
            failure = ran ? *progress->closed_on_failure : ran.error();
        } catch (const std::exception& escaped) {
            failure = escaped.what();
        } catch (...) {
            failure = "beklenmeyen hata";
        }
        const std::string label(platform::renderer_label(renderer));
        errors << label << ": " << failure << '\n' << std::flush;
        outcome.failures.push_back({label, std::move(failure)});
        // The next renderer is tried only when the app was never created or its frame came out
        // blank; a failure after a drawn frame ends the loop.
        if (progress->app_created && !progress->frame_blank) break;
    }
    // The session state is read again after the loop, so the caller learns whether it ended during
    // the attempts.
    outcome.session_ended = session_ended();
    return outcome;
}

int report_startup_failure(const std::vector<StartupFailure>& failures,
                           const std::optional<std::filesystem::path>& self_test_path) {
    const std::string text = build_startup_failure_text(failures);
    // In self-test mode the report goes only to the file, and no dialog or standard error output
    // is produced.
    if (self_test_path) {
        (void)platform::write_file(*self_test_path, "HATA\n" + text);
    } else {
        show_startup_failure_dialog(text);
    }
    return 1;
}

}  // namespace kx
