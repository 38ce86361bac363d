#include "kx/ui/create_app.hpp"

#include <iostream>
#include <string>
#include <utility>

#include "kx/data/data_file.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/wake_up.hpp"
#include "kx/ui/first_screen_check.hpp"
#include "kx/ui/frame_update.hpp"
#include "kx/ui/running_copy.hpp"
#include "kx/ui/screens/main_screen.hpp"
#include "kx/ui/shell/amount_format.hpp"
#include "kx/ui/shell/calc_request.hpp"
#include "kx/ui/shell/input_map.hpp"
#include "kx/ui/shell/mode_table.hpp"
#include "kx/ui/shell/update_polling.hpp"
#include "kx/ui/theme.hpp"
#include "kx/updater/staged_copy.hpp"
#include "kx/updater/update_check.hpp"

namespace kx {

platform::MainWindowOptions main_window_options(Renderer renderer) {
    platform::MainWindowOptions options;
    options.title = "Kestrane";
    options.app_name = "Kestrane";
    options.min_inner_width = 760;
    options.min_inner_height = 480;
    options.maximized = true;
    options.decorated = false;
    options.renderer = renderer;
    return options;
}

std::string build_self_test_report(Renderer renderer,
                                   const std::optional<platform::AdapterInfo>& adapter) {
    std::string line(platform::renderer_label(renderer));
    if (renderer == Renderer::Direct3D12 && adapter) {
        line += " | bagdastirici: " + adapter->name + " | tur: " + adapter->device_type +
                " | arka uc: " + adapter->backend;
    }
    return line;
}

AppState build_app_state(platform::GuiContext& gui, const std::filesystem::path& data_path) {
    DataFileLoad loaded = load_data_file(data_path);
    AppState app;
    app.data_path = data_path;
    if (loaded.state) app.persisted = std::move(*loaded.state);
    app.recovery_copy_due = loaded.recovery_copy_due;
    app.data_file_unreadable = std::move(loaded.unreadable);
    apply_theme(gui, app.persisted.theme, app.persisted.font_scale, true);
    prepare_main_screen_fonts(gui);
    // The stored currency symbol is in the first atlas, ready for the first amount drawn.
    gui.add_characters(platform::GlyphSet::Amounts,
                       display_format_of(app.persisted).currency_symbol);
    app.applied_theme = app.persisted.theme;
    app.applied_zoom = app.persisted.font_scale;
    // Every mode gets its record; stored texts stay, only empty choices are filled. Records of
    // ids the table does not know stay as they are.
    for (const ModeSpec& mode : MODE_TABLE) {
        fill_input_defaults(insert_default_input(app.persisted.inputs, mode.id), mode.id);
    }
    // What was just read counts as stored; the filled defaults alone are no reason to save.
    remember_stored_state(app);
    return app;
}

namespace {

// With the switch off the program makes no network request at all.
void start_update_check_if_enabled(AppState& app) {
    if (app.persisted.guncelleme_kontrol) {
        start_startup_update_check(app.update_slot, platform::wake_up_main_window);
    }
}

}  // namespace

std::unique_ptr<platform::GuiApp> create_app(
    platform::CreationContext& context, const std::optional<std::filesystem::path>& report_path,
    Renderer renderer, const std::shared_ptr<AttemptProgress>& progress,
    const std::optional<std::string>& unlocked_notice) {
    progress->app_created = true;
    AppState app = build_app_state(context.gui, data_file_path());
    tell_staged_copy_origin(app, running_staged_copy_record());
    ShellApp shell(std::move(app), context.gui, progress, start_update_check_if_enabled,
                   unlocked_notice);
    if (!report_path) return std::make_unique<ShellApp>(std::move(shell));
    return std::make_unique<SelfTestApp>(std::move(shell), *report_path,
                                         build_self_test_report(renderer, context.adapter));
}

ShellApp::ShellApp(AppState app, platform::GuiContext& gui,
                   std::shared_ptr<AttemptProgress> progress,
                   std::function<void(AppState&)> first_frame_shown,
                   std::optional<std::string> unlocked_notice)
    : app_(std::move(app)),
      gui_(gui),
      progress_(std::move(progress)),
      first_frame_shown_(std::move(first_frame_shown)),
      unlocked_notice_(std::move(unlocked_notice)) {}

void ShellApp::update(platform::Frame& frame) {
    const bool checking = !first_frame_passed_ || !waiting_for_pass_.empty();
    app_.first_screen_check_due = checking;
    update_frame(app_, gui_, frame);
    if (checking) ask_for_check(frame);
}

void ShellApp::check_again(std::function<void()> passed) {
    waiting_for_pass_.push_back(std::move(passed));
}

bool ShellApp::shows_first_screen_whole() const {
    return !first_screen_text_places(app_).empty();
}

void ShellApp::fail_attempt(platform::Frame& frame, std::string why) {
    progress_->closed_on_failure = std::move(why);
    frame.close_window();
}

void ShellApp::ask_for_check(platform::Frame& frame) {
    std::vector<TextPlace> places = first_screen_text_places(app_);
    // Pixels of a frame that shows neither place whole cannot tell a renderer that draws from one
    // that does not. Such a frame is left as it is, and the check waits for the window's next
    // size; it asks for no next frame, so that a window held tiny does not draw one after another.
    if (places.empty()) return;
    std::vector<platform::WindowRect> regions;
    for (const TextPlace& place : places) regions.push_back(place.rect);
    frame.check_picture(std::move(regions), [this, places = std::move(places)](
                                                const std::vector<platform::Picture>& pictures) {
        auto verdict = judge_.judge(places, pictures, clear_color());
        if (!verdict) {
            progress_->frame_blank = true;
        } else if (*verdict == platform::PictureVerdict::Show) {
            frame_passed();
        }
        return verdict;
    });
    // The next frame comes at once: it is checked in turn when this one is not judged, or draws
    // what waited for the check.
    frame.request_repaint();
}

void ShellApp::frame_passed() {
    if (!std::exchange(first_frame_passed_, true)) {
        // A start without the lock, or with the data file closed to this user, shows an empty
        // calculator or one another copy may overwrite: the user is told as soon as it shows.
        const auto& start_notice = unlocked_notice_ ? unlocked_notice_ : app_.data_file_unreadable;
        if (start_notice) set_notice(app_, *start_notice, UNLOCKED_NOTICE_SECONDS);
        first_frame_shown_(app_);
    }
    for (const std::function<void()>& passed : std::exchange(waiting_for_pass_, {})) passed();
}

std::array<float, 4> ShellApp::clear_color() const {
    return pick_clear_color(app_);
}

bool ShellApp::on_close() {
    return save_state_at_close(app_);
}

void ShellApp::on_session_end() {
    save_state_at_session_end(app_, std::cerr);
}

SelfTestApp::SelfTestApp(ShellApp shell, std::filesystem::path report_path, std::string report,
                         std::function<MonotonicTime()> now)
    : shell_(std::move(shell)),
      report_path_(std::move(report_path)),
      report_(std::move(report)),
      now_(std::move(now)) {}

void SelfTestApp::update(platform::Frame& frame) {
    const MonotonicTime now = now_();
    if (++frames_ == 5) {
        whole_frame_due_by_ = now + kSelfTestWaitForAWholeFrame;
        shell_.check_again([this] {
            (void)platform::write_file(report_path_, "TAMAM\n" + report_ + "\n");
            report_written_ = true;
        });
    }
    shell_.update(frame);
    // The report is written once the frame is judged, after this update; the next one closes.
    if (report_written_) {
        frame.close_window();
    } else if (whole_frame_due_by_) {
        if (shell_.shows_first_screen_whole()) {
            whole_frame_due_by_ = now + kSelfTestWaitForAWholeFrame;
        } else if (now >= *whole_frame_due_by_) {
            whole_frame_due_by_.reset();
            shell_.fail_attempt(frame, "ilk ekran sınanamadı: pencere " +
                                           std::to_string(kSelfTestWaitForAWholeFrame.count()) +
                                           " saniye boyunca markayı da mod başlığını da bütünüyle "
                                           "gösteremeyecek kadar küçük kaldı");
        }
    }
    frame.request_repaint();
}

std::array<float, 4> SelfTestApp::clear_color() const {
    return shell_.clear_color();
}

bool SelfTestApp::on_close() {
    return true;
}

}  // namespace kx
