// The common item dialogs under Wine: shown, found by their window class and cancelled.
#include <gtest/gtest.h>
#include <imgui.h>
#include <windows.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

#include "kx/platform/file_dialogs.hpp"

namespace kx::platform {
namespace {

// Presses "Cancel" on the first dialog window of this process that appears within 30 seconds.
class DialogCanceller {
public:
    DialogCanceller()
        : thread_([this] {
              const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
              while (std::chrono::steady_clock::now() < deadline) {
                  // The lookup matches a top-level window of the dialog class from any process, so
                  // the owning process is checked before anything is posted.
                  HWND dialog = FindWindowW(L"#32770", nullptr);
                  DWORD process = 0;
                  if (dialog != nullptr) GetWindowThreadProcessId(dialog, &process);
                  if (dialog != nullptr && process == GetCurrentProcessId()) {
                      // Posting returns at once instead of waiting for the dialog's thread to
                      // handle the message.
                      PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                      found_ = true;
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
          }) {}
    // The join makes the enclosing block end only after the poller has stopped, either once it
    // pressed Cancel or after the 30 seconds.
    ~DialogCanceller() { thread_.join(); }
    bool found() const { return found_; }

private:
    // Atomic because the poller sets it while the test's thread reads it.
    std::atomic<bool> found_ = false;
    std::thread thread_;
};

TEST(WindowsFileDialogs, SaveAndOpenAreShownAndCancelledLeavingNoButtonDown) {
    const std::array filters{FileFilter{"CSV", {"csv"}}, FileFilter{"JSON", {"json", "yedek"}}};
    ImGuiContext* context = ImGui::CreateContext();
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "save" : "open");
        // The left button is held down before each dialog, so the last check shows the dialog call
        // leaves the GUI's mouse state released.
        ImGui::GetIO().MouseDown[0] = true;
        FileDialogResult result;
        bool found = false;
        {
            DialogCanceller canceller;
            // Blocks until the dialog closes.
            result = save ? native_file_dialogs().save_file(filters, "gecmis.csv")
                          : native_file_dialogs().open_file(filters);
            found = canceller.found();
        }
        ASSERT_TRUE(result) << result.error();
        // A cancelled dialog still succeeds, with an empty result.
        EXPECT_FALSE(*result);
        EXPECT_TRUE(found);
        EXPECT_FALSE(ImGui::GetIO().MouseDown[0]);
    }
    ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace kx::platform
