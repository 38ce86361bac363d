// The GTK file dialogs under a virtual X display: xdotool answers each dialog from a second
// thread while the test's thread waits in it, as the UI thread does.
#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "kx/platform/file_dialogs.hpp"

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

const std::array CSV_FILTERS{FileFilter{"CSV", {"csv"}}};

// Waits for the dialog, focuses it and sends the keys (xdotool arguments after "xdotool").
void answer_dialog(const std::string& keys) {
    const std::string script =
        "w=$(xdotool search --sync --onlyvisible --classname platform_file_dialog_check | "
        "head -n 1) && xdotool windowfocus --sync \"$w\" && sleep 0.3 && " + keys;
    ASSERT_EQ(std::system(script.c_str()), 0) << script;
}

template <class Show>
FileDialogResult show_answered(Show&& show, const std::string& keys) {
    std::thread answer([&] { answer_dialog(keys); });
    FileDialogResult result = show();
    answer.join();
    return result;
}

class FileDialogCheck : public ::testing::Test {
protected:
    FileDialogCheck() {
        // xdotool types a letter missing from the keyboard map by remapping a spare key for a
        // moment, which races with the dialog reading it; the Turkish map has every letter.
        EXPECT_EQ(std::system("setxkbmap tr"), 0);
        folder_ = fs::temp_directory_path() /
                  ("kx Çıktı ĞÜŞİÖ ğüşiö " + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    ~FileDialogCheck() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_F(FileDialogCheck, SaveTakesATypedPathWithTurkishLettersAndSpaces) {
    const fs::path target = folder_ / "geçmiş dökümü.csv";
    const auto chosen = show_answered(
        [] { return native_file_dialogs().save_file(CSV_FILTERS, "gecmis.csv"); },
        "xdotool key ctrl+a && xdotool type --delay 15 '" + target.string() +
            "' && sleep 0.5 && xdotool key Return");
    ASSERT_TRUE(chosen) << chosen.error();
    ASSERT_TRUE(*chosen);
    EXPECT_EQ(**chosen, target);
}

TEST_F(FileDialogCheck, OpenTakesATypedPathAndEscapeCancelsLeavingNoButtonDown) {
    const fs::path existing = folder_ / "e-fatura listesi.csv";
    std::ofstream(existing) << "Matrah\n1.000,00\n";
    const auto opened = show_answered(
        [] { return native_file_dialogs().open_file(CSV_FILTERS); },
        "xdotool key ctrl+l && xdotool type --delay 15 '" + existing.string() +
            "' && sleep 0.5 && xdotool key Return");
    ASSERT_TRUE(opened) << opened.error();
    ASSERT_TRUE(*opened);
    EXPECT_EQ(**opened, existing);

    // A press that began in the main window and ended in the dialog.
    ImGuiContext* context = ImGui::CreateContext();
    ImGui::GetIO().MouseDown[0] = true;
    ImGui::GetIO().MouseDown[1] = true;
    const auto cancelled = show_answered(
        [] { return native_file_dialogs().save_file(CSV_FILTERS, "gecmis.csv"); },
        "xdotool key Escape");
    EXPECT_FALSE(ImGui::GetIO().MouseDown[0]);
    EXPECT_FALSE(ImGui::GetIO().MouseDown[1]);
    ImGui::DestroyContext(context);
    ASSERT_TRUE(cancelled) << cancelled.error();
    EXPECT_FALSE(*cancelled);
    EXPECT_TRUE(fs::is_empty(folder_) || !fs::exists(folder_ / "gecmis.csv"));
}

}  // namespace
}  // namespace kx::platform
