// The Windows replacement of the running executable through the update script, on a stand-in
// folder, as far as Wine runs it.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "install_steps.hpp"
#include "kx/platform/environment.hpp"
#include "kx/platform/files.hpp"
#include "kx/platform/staging_files.hpp"

namespace kx {
namespace {

class Folder {
public:
    Folder()
        : path_(platform::create_private_folder(platform::temporary_folder().value(), "kx-steps-")
                    .value()) {}
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

TEST(WindowsInstallSteps, TheNewProgramIsTheOneTopLevelExe) {
    EXPECT_TRUE(is_update_candidate("APP.EXE", "Kestrane.exe"));
    EXPECT_TRUE(is_update_candidate("other.exe", "Kestrane.exe"));
    EXPECT_FALSE(is_update_candidate("Kestrane", "Kestrane.exe"));
    EXPECT_EQ(required_executable_suffix(), ".exe");
}

// The interpreter cannot run the script from a network path, nor by a path holding "%", which
// it would expand; such a folder is refused before anything is downloaded or closed.
TEST(WindowsInstallSteps, RefusesFoldersTheInterpreterCannotRunFrom) {
    const struct {
        const wchar_t* folder;
        bool refused;
    } cases[] = {
        {L"C:\\Program Files (x86)\\Kestrane", false},
        {L"z:\\Araçlar & Co !^", false},
        {L"\\\\server\\share\\Kestrane", true},
        {L"\\\\?\\UNC\\server\\share\\Kestrane", true},
        {L"\\\\?\\C:\\Kestrane", true},
        {L"Kestrane", true},
        {L"C:\\Kestrane %PATH%", true},
    };
    for (const auto& c : cases) {
        const auto problem = install_folder_problem(c.folder);
        EXPECT_EQ(problem.has_value(), c.refused) << std::filesystem::path(c.folder).string();
    }
    EXPECT_EQ(install_folder_problem(L"\\\\server\\share").value(),
              "komut yorumlayıcısı güncelleme betiğini ağ klasöründen ya da sürücü harfi olmayan "
              "bir yoldan çalıştıramaz");
}

TEST(WindowsInstallSteps, AFailedScriptWriteRemovesTheNewExecutable) {
    const Folder folder;
    ASSERT_TRUE(platform::create_folders(folder.path() / "kx-guncelle.cmd"));
    const auto failed = put_new_executable_in_place("MZ", folder.path(), "app.exe");
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().starts_with("güncelleme betiği yazılamadı: ")) << failed.error();
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "kx-yeni.exe"));
}

// Under Wine's interpreter, from a folder whose name holds blanks and the characters that end or
// change a command when unquoted.
TEST(WindowsInstallSteps, TheScriptMovesTheNewProgramInPlaceAndStartsIt) {
    const Folder parent;
    const auto folder = parent.path() / L"Kestrane & Co (x86) !^";
    ASSERT_TRUE(platform::create_folders(folder));
    ASSERT_TRUE(platform::write_file(folder / "app.exe", "old"));
    const std::string stand_in = platform::read_file(KX_STAND_IN_EXE).value();
    ASSERT_TRUE(put_new_executable_in_place(stand_in, folder, "app.exe"));
    EXPECT_TRUE(std::filesystem::exists(folder / "kx-guncelle.cmd") ||
                std::filesystem::exists(folder / "started.txt"));
    // The script waits about two seconds before it moves anything.
    std::string started;
    for (int i = 0; i < 300 && started.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        started = platform::read_file(folder / "started.txt").value_or("");
    }
    EXPECT_EQ(started, "started\n");
    EXPECT_EQ(platform::read_file(folder / "app.exe").value_or(""), stand_in);
    EXPECT_FALSE(std::filesystem::exists(folder / "kx-yeni.exe"));
    for (int i = 0; i < 50 && std::filesystem::exists(folder / "kx-guncelle.cmd"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "kx-guncelle.cmd"));
    const auto log = platform::read_file(platform::temporary_folder().value() / "kx-guncelle.log");
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("YENIDEN_BASLATILDI"), std::string::npos);
}

}  // namespace
}  // namespace kx
