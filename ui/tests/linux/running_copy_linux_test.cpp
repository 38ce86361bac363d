// What only Linux puts at the lock file's name: a link, a pipe. The notice names it, so the user
// knows what to remove.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "kx/text.hpp"
#include "kx/ui/running_copy.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;

// Each case plants something other than a regular file at the lock's name, in a subfolder named by
// its label. The claim must then neither hold the lock nor report another copy.
TEST(RunningCopyLinux, ALinkOrAPipeAtTheLockIsNamedInTheNotice) {
    testing::TempFolder folder;
    const struct {
        const char* what;
        void (*plant)(const fs::path& lock);
        std::string why;
    } cases[] = {
        {"link", [](const fs::path& lock) { fs::create_symlink(lock.parent_path() / "yok", lock); },
         "bir bağlantı (kısayol)"},
        {"pipe", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
         "bir dosya değil (boru, soket ya da aygıt)"},
    };
    for (const auto& c : cases) {
        const fs::path data = folder.path() / c.what / "Kestrane" / "veri.json";
        const fs::path lock = data.parent_path() / LOCK_FILE_NAME;
        fs::create_directories(data.parent_path());
        // The link points at a sibling that does not exist, so it dangles. The pipe is readable
        // and writable by its owner only.
        c.plant(lock);
        std::ostringstream errors;
        const auto claim = claim_data_folder(data, std::chrono::hours(1), errors);
        EXPECT_FALSE(claim.lock || claim.other_copy_running) << c.what;
        ASSERT_TRUE(claim.unlocked_notice) << c.what;
        // The path, one space, the reason and ". " must appear as one run, so the reason follows
        // the path directly and ends its sentence.
        EXPECT_NE(claim.unlocked_notice->find(path_text(lock) + " " + c.why + ". "),
                  std::string::npos)
            << *claim.unlocked_notice;
    }
}

}  // namespace
}  // namespace kx
