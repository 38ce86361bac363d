// Kestrane: ends at once when a copy of it already runs on the same data folder; otherwise reads
// KX_CIZICI and KX_ACILIS_TESTI, then opens the main window with each chosen renderer in turn
// until one runs; when none can draw, reports why and exits with 1. The end of the user's session
// during the start ends it as at any other time, with 0.
#include <iostream>

#include "kx/data/data_file.hpp"
#include "kx/platform/environment.hpp"
#include "kx/platform/http_client.hpp"
#include "kx/platform/main_window.hpp"
#include "kx/ui/create_app.hpp"
#include "kx/ui/renderer_choice.hpp"
#include "kx/ui/running_copy.hpp"
#include "kx/ui/startup.hpp"
#include "kx/updater/staged_copy.hpp"

int main() {
    using namespace kx;
    const std::optional<std::filesystem::path> report_path = platform::env_path("KX_ACILIS_TESTI");
    // Held until the process ends. A second start on the same data folder ends here, before it
    // reads or writes anything; the self test writes nothing and runs beside a copy in use.
    DataFolderClaim claim;
    if (!report_path) {
        const auto wait = running_staged_copy_record() ? STAGED_COPY_WAIT : OTHER_COPY_WAIT;
        claim = claim_data_folder(data_file_path(), wait, std::cerr);
        if (claim.other_copy_running) return report_other_copy_running();
        // Only the lock's holder knows that no save of another copy is under way.
        if (claim.lock) remove_save_leftovers(data_file_path());
    }
    // Before any thread can start a transfer.
    platform::init_http_client();
    const auto forced = platform::env_text("KX_CIZICI");
    const std::vector<Renderer> renderers =
        choose_renderers(forced ? std::optional<std::string_view>(*forced) : std::nullopt);

    // The renderers tried one after another share one start of the video system, so the next
    // renderer after a failed one draws on the display the failed one found.
    const platform::VideoSession video;
    const StartupOutcome outcome = try_renderers(
        renderers,
        [&](Renderer renderer, const std::shared_ptr<AttemptProgress>& progress) {
            return platform::run_main_window(main_window_options(renderer),
                                             [&](platform::CreationContext& context) {
                                                 return create_app(context, report_path, renderer,
                                                                   progress, claim.unlocked_notice);
                                             });
        },
        platform::session_has_ended, std::cerr);
    if (outcome.started || outcome.session_ended) return 0;
    return report_startup_failure(outcome.failures, report_path);
}
