// Whole frames of the program with its own fonts, read back as drawn, from the moment an update
// is downloading: what the user sees of an install's outcome before the window goes.
#pragma once

#include <imgui.h>

#include <numeric>
#include <string>
#include <vector>

#include "drawn_colors.hpp"
#include "drawn_text.hpp"
#include "kx/ui/frame_update.hpp"
#include "kx/ui/theme.hpp"
#include "screen_harness.hpp"
#include "tool_windows/app_fixture.hpp"

namespace kx::test {

class InstallOnScreen : public AppFixture {
protected:
    InstallOnScreen() {
        apply_theme(harness.gui, "dark", 1.0, true);
        app.update_slot->store(UpdateInfo{"5.8.0", "https://github.com/x.zip", "", "", ""});
        app.update_announced = true;
        app.downloading = true;
        set_notice(app, "Güncelleme indiriliyor…");
        // The notice window has fitted itself to the download's notice.
        frame();
        frame();
    }
    void frame() {
        harness.run_bare([&](Ui& ui) { update_frame(app, ui.gui, ui.frame); }, kScreen);
    }
    static std::string joined(const std::vector<std::string>& rows) {
        return std::accumulate(rows.begin(), rows.end(), std::string());
    }
    // The text the last frame drew in the notice window, without blanks.
    static std::string notice_drawn() { return joined(drawn_rows("Bildirim")); }
    // "İndir ve kur" in the last frame, under the main row and its separator line: drawn, and
    // in the white of a button that takes clicks or in the faded white of one that does not.
    bool install_button_drawn() const {
        return joined(drawn_rows("##sayfa")).find(without_blanks("İndir ve kur")) !=
               std::string::npos;
    }
    bool install_button_enabled() const {
        return install_button_drawn() &&
               drawn_in(Rgba{255, 255, 255, 255}, kUpdateRowMin, kUpdateRowMax);
    }
    bool install_button_disabled() const {
        return install_button_drawn() &&
               drawn_faded(Rgba{255, 255, 255, 255}, ImGui::GetStyle().DisabledAlpha, kUpdateRowMin,
                           kUpdateRowMax);
    }

    const ImVec2 kScreen{1280, 800};
    const ImVec2 kUpdateRowMin{0, 62};
    const ImVec2 kUpdateRowMax{1280, 110};
    ScreenHarness harness;
};

}  // namespace kx::test
