// The update script's own text, run by the system's command interpreter (Wine's here) against a
// stand-in for the program that is to end: the new program takes the old one's place only once
// the old process has ended, and the log and what is started say what happened.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "kx/platform/files.hpp"
#include "kx/platform/process.hpp"
#include "kx/updater/update_install.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

enum class Started { TheNewProgram, TheOldProgram, Nothing };

enum class Setting {
    // The program runs from the script's folder; tasklist answers as Windows' does.
    Plain,
    // A staged copy in another folder updates the program in the script's folder.
    StagedCopy,
    // The system's own tools: under Wine a tasklist that lists nothing.
    SystemsTools,
    // Another program keeps the old program's file open without letting it be replaced, as a
    // virus scanner may.
    FileHeld,
    // The program has ended, and the system has given its id to another program that runs on.
    IdTakenByAnotherProgram,
};

struct ScriptCase {
    const char* name;
    // How the stand-in ends once asked to: "at-once", "slow" (six seconds later) or "never".
    const char* ending;
    Setting setting;
    Started started;
    // What the log says between the request to end and the outcome, in this order.
    std::vector<std::string> log_lines;
};

void PrintTo(const ScriptCase& c, std::ostream* out) {
    *out << c.name;
}

// Looks at path without opening it: an open handle would keep the script's move from replacing
// the file. Nothing when nothing is there.
std::optional<std::uint64_t> size_without_opening(const fs::path& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    return (std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
}

bool present(const fs::path& path) {
    return size_without_opening(path).has_value();
}

template <typename Done>
bool wait_until(Done done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// The stand-in for the program, started in its own folder; ended at the latest with the test.
class OldProgram {
public:
    OldProgram(const fs::path& program, const std::string& ending) {
        std::wstring line = L"\"" + program.wstring() + L"\" " + fs::path(ending).wstring();
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW,
                           nullptr, program.parent_path().c_str(), &startup, &started)) {
            CloseHandle(started.hThread);
            process_ = started.hProcess;
            id_ = started.dwProcessId;
        }
    }
    OldProgram(const OldProgram&) = delete;
    OldProgram& operator=(const OldProgram&) = delete;
    ~OldProgram() { end(); }

    bool started() const { return process_ != nullptr; }
    std::uint32_t id() const { return id_; }
    bool running() const { return WaitForSingleObject(process_, 0) == WAIT_TIMEOUT; }
    void end() {
        if (process_ == nullptr) return;
        TerminateProcess(process_, 9);
        WaitForSingleObject(process_, INFINITE);
        CloseHandle(process_);
        process_ = nullptr;
    }

private:
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
};

// Holds a file open for reading and writing by others, but not for replacing.
class HeldFile {
public:
    explicit HeldFile(const fs::path& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr)) {}
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile() {
        if (held()) CloseHandle(handle_);
    }
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

// TEMP names folder while this lives, so a script started meanwhile keeps its log there.
class TempVariable {
public:
    explicit TempVariable(const fs::path& folder) {
        std::wstring value(32768, L'\0');
        const DWORD length = GetEnvironmentVariableW(L"TEMP", value.data(), 32768);
        if (length > 0) saved_ = value.substr(0, length);
        SetEnvironmentVariableW(L"TEMP", folder.c_str());
    }
    TempVariable(const TempVariable&) = delete;
    TempVariable& operator=(const TempVariable&) = delete;
    ~TempVariable() { SetEnvironmentVariableW(L"TEMP", saved_ ? saved_->c_str() : nullptr); }

private:
    std::optional<std::wstring> saved_;
};

// The system's ping, taskkill and find beside a tasklist that answers as Windows' does.
std::string windows_tools(const fs::path& folder, const fs::path& system) {
    fs::create_directories(folder);
    for (const char* tool : {"ping.exe", "taskkill.exe", "find.exe"}) {
        fs::copy_file(system / tool, folder / tool);
    }
    fs::copy_file(KX_TASKLIST_STAND_IN_EXE, folder / "tasklist.exe");
    return folder.string();
}

// Each expected line in the log, in order.
void expect_lines_in_order(const std::string& log, const std::vector<std::string>& lines) {
    std::size_t from = 0;
    for (const std::string& line : lines) {
        const std::size_t at = log.find(line, from);
        ASSERT_NE(at, std::string::npos)
            << "no \"" << line << "\" after offset " << from << " in the log:\n"
            << log;
        from = at + line.size();
    }
}

class UpdateScriptRun : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(UpdateScriptRun, ReplacesTheProgramOnlyOnceItHasEnded) {
    const ScriptCase& c = GetParam();
    const testing::TempFolder work;
    const fs::path folder = work.path() / L"Şirket Araçları & Co (x86) !^";
    const fs::path logs = work.path() / "temp";
    fs::create_directories(folder);
    fs::create_directories(logs);
    const std::string old_program = platform::read_file(KX_OLD_PROGRAM_EXE).value();
    const std::string new_program = platform::read_file(KX_STAND_IN_EXE).value();
    // What the program's file holds is told by its size alone, looked at without opening it.
    ASSERT_NE(old_program.size(), new_program.size());
    testing::write_bytes(folder / "app.exe", old_program);
    testing::write_bytes(folder / "kx-yeni.exe", new_program);
    fs::path running = folder / "app.exe";
    if (c.setting == Setting::StagedCopy) {
        running = work.path() / "staged" / "kx-yeni.exe";
    } else if (c.setting == Setting::IdTakenByAnotherProgram) {
        running = work.path() / "other" / "baska.exe";
    }
    if (running != folder / "app.exe") {
        fs::create_directories(running.parent_path());
        testing::write_bytes(running, old_program);
    }
    const std::string image_name =
        c.setting == Setting::IdTakenByAnotherProgram ? "app.exe" : running.filename().string();
    const fs::path system = platform::system_program_path("cmd.exe").value().parent_path();
    const std::string tools = c.setting == Setting::SystemsTools
                                  ? system.string()
                                  : windows_tools(work.path() / "tools", system);

    OldProgram old(running, c.ending);
    ASSERT_TRUE(old.started());
    ASSERT_TRUE(wait_until([&] { return present(running.parent_path() / "ready.txt"); }, 60s));
    const fs::path script = folder / "kx-guncelle.cmd";
    testing::write_bytes(script, format_update_script(old.id(), image_name, "app.exe", tools));
    std::optional<HeldFile> held;
    if (c.setting == Setting::FileHeld) {
        ASSERT_TRUE(held.emplace(folder / "app.exe").held());
    }
    {
        const TempVariable temp(logs);
        ASSERT_TRUE(platform::start_command_script(script));
    }

    // The new program's arrival is read first, so a move seen while the old process still runs
    // happened while it ran.
    const bool old_is_the_program = c.setting != Setting::IdTakenByAnotherProgram;
    bool replaced_while_running = false;
    const bool script_ended = wait_until(
        [&] {
            const bool replaced = size_without_opening(folder / "app.exe") == new_program.size();
            if (replaced && old_is_the_program && old.running()) replaced_while_running = true;
            return !present(script);
        },
        300s);
    held.reset();
    old.end();
    ASSERT_TRUE(script_ended) << "the script did not end";
    EXPECT_FALSE(replaced_while_running) << "the program was replaced while it still ran";

    const fs::path new_started = folder / "started.txt";
    const fs::path old_started = folder / "restarted.txt";
    if (c.started == Started::TheNewProgram) {
        EXPECT_TRUE(wait_until([&] { return present(new_started); }, 60s));
    } else if (c.started == Started::TheOldProgram) {
        EXPECT_TRUE(wait_until([&] { return present(old_started); }, 60s));
    } else {
        std::this_thread::sleep_for(3s);
    }
    EXPECT_EQ(present(new_started), c.started == Started::TheNewProgram);
    EXPECT_EQ(present(old_started), c.started == Started::TheOldProgram);
    const std::string in_place = platform::read_file(folder / "app.exe").value();
    EXPECT_TRUE(in_place == (c.started == Started::TheNewProgram ? new_program : old_program))
        << "the program in place is "
        << (in_place == new_program ? "the new one" : "not the new one");
    EXPECT_FALSE(present(folder / "kx-yeni.exe"));

    std::vector<std::string> lines = {"=== GUNCELLEME BASLADI ===", "KAPANMASI_ISTENDI"};
    lines.insert(lines.end(), c.log_lines.begin(), c.log_lines.end());
    lines.push_back(c.started == Started::TheNewProgram ? "YENIDEN_BASLATILDI"
                    : c.started == Started::TheOldProgram
                        ? "GUNCELLEME_UYGULANMADI ESKI_SURUM_BASLATILDI"
                        : "GUNCELLEME_UYGULANMADI BASLATILAN_YOK");
    expect_lines_in_order(platform::read_file(logs / "kx-guncelle.log").value_or(""), lines);
}

// What the log says between the request to end and the outcome.
const std::vector<std::string> ENDED_AND_MOVED = {"UYGULAMA_KAPANDI BEKLEME_TUR=",
                                                  "MOVE_ERRORLEVEL=0 DENEME="};
const std::vector<std::string> NOT_ENDED = {"UYGULAMA_KAPANMADI BEKLEME_TUR=25"};
const std::vector<std::string> MOVE_GIVEN_UP = {
    "UYGULAMA_KAPANDI BEKLEME_TUR=", "MOVE_ERRORLEVEL=1 DENEME=1", "MOVE_ERRORLEVEL=1 DENEME=10"};
// Nothing of the program was left to wait for.
const std::vector<std::string> NOTHING_TO_WAIT_FOR = {"UYGULAMA_KAPANDI BEKLEME_TUR=0",
                                                      "MOVE_ERRORLEVEL=0 DENEME=1"};

INSTANTIATE_TEST_SUITE_P(
    Endings, UpdateScriptRun,
    ::testing::Values(
        ScriptCase{"EndsAtOnce", "at-once", Setting::Plain, Started::TheNewProgram,
                   ENDED_AND_MOVED},
        ScriptCase{"EndsSlowly", "slow", Setting::Plain, Started::TheNewProgram, ENDED_AND_MOVED},
        // The program stays in place and runs on; a second copy would only find it running.
        ScriptCase{"NeverEnds", "never", Setting::Plain, Started::Nothing, NOT_ENDED},
        // Only the process, not the program's file, tells that the staged copy still runs.
        ScriptCase{"StagedCopyEndsSlowly", "slow", Setting::StagedCopy, Started::TheNewProgram,
                   ENDED_AND_MOVED},
        // Under Wine the move's retries wait for the program in tasklist's place.
        ScriptCase{"EndsSlowlyWithTheSystemsTools", "slow", Setting::SystemsTools,
                   Started::TheNewProgram, ENDED_AND_MOVED},
        // The move gives up, and the program the user had starts again.
        ScriptCase{"OldFileStaysHeld", "at-once", Setting::FileHeld, Started::TheOldProgram,
                   MOVE_GIVEN_UP},
        // The other program is no reason to wait, and the update is not given up for it.
        ScriptCase{"IdTakenByAnotherProgram", "never", Setting::IdTakenByAnotherProgram,
                   Started::TheNewProgram, NOTHING_TO_WAIT_FOR}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kx
