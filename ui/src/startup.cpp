#include "kx/ui/startup.hpp"

#include <exception>
#include <iostream>

#include "kx/data/version.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/message_box.hpp"

namespace kx {

std::string build_startup_failure_text(const std::vector<StartupFailure>& failures) {
    std::string text =
        "Kestrane ekranı çizemediği için açılamadı.\n"
        "\n"
        "Bu genellikle ekran kartı sürücüsü eksik ya da çok eski olduğunda olur (sanal makine, "
        "Uzak Masaüstü veya \"Microsoft Temel Görüntü Bağdaştırıcısı\" kullanan "
        "bilgisayarlar).\n"
        "\n"
        "Çözüm önerileri:\n"
        "\u2022 Windows Update'ten ya da üreticinin sitesinden ekran kartı sürücüsünü "
        "güncelleyin.\n"
        "\u2022 Uzak Masaüstü ile bağlıysanız uygulamayı bilgisayarın kendisinde açmayı "
        "deneyin.\n"
        "\n"
        "Destek için bu pencereyi Ctrl+C ile kopyalayıp gönderebilirsiniz.\n"
        "\n";
    text += "Sürüm: ";
    text += APP_VERSION;
    text += '\n';
    for (const StartupFailure& failure : failures) {
        text += failure.label + ": " + failure.text + '\n';
    }
    return text;
}

void show_startup_failure_dialog(const std::string& text) {
    std::cerr << text << '\n' << std::flush;
    platform::show_message_box(platform::MessageLevel::Error, "Kestrane açılamadı", text);
}

StartupOutcome try_renderers(std::span<const Renderer> renderers, const StartupAttempt& attempt,
                             std::ostream& errors) {
    StartupOutcome outcome;
    for (Renderer renderer : renderers) {
        auto progress = std::make_shared<AttemptProgress>();
        std::string failure;
        try {
            auto ran = attempt(renderer, progress);
            if (ran) {
                outcome.started = true;
                return outcome;
            }
            failure = ran.error();
        } catch (const std::exception& escaped) {
            failure = escaped.what();
        } catch (...) {
            failure = "beklenmeyen hata";
        }
        const std::string label(platform::renderer_label(renderer));
        errors << label << ": " << failure << '\n' << std::flush;
        outcome.failures.push_back({label, std::move(failure)});
        if (progress->app_created && !progress->frame_blank) break;
    }
    return outcome;
}

int report_startup_failure(const std::vector<StartupFailure>& failures,
                           const std::optional<std::filesystem::path>& self_test_path) {
    const std::string text = build_startup_failure_text(failures);
    if (self_test_path) {
        (void)platform::write_file(*self_test_path, "HATA\n" + text);
    } else {
        show_startup_failure_dialog(text);
    }
    return 1;
}

}  // namespace kx
