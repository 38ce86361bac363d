// Write failures of a user-chosen file that root can provoke: an immutable folder cannot take a
// new file, an immutable file cannot be renamed onto. The earlier file must survive both.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "kx/data/user_file.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::write_bytes;

bool set_immutable(const fs::path& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

TEST(WriteUserFileFailure, ImmutableFolderOrFileKeepsTheEarlierFile) {
    const struct {
        const char* locked;  // relative to the case's folder: "" is the folder itself
        const char* message;
    } cases[] = {
        {"", "Operation not permitted (os error 1)"},  // the temporary file cannot be created
        {"gecmis.csv", "Operation not permitted (os error 1)"},  // the rename is refused
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locked);
        testing::TempFolder folder;
        const fs::path target = folder.path() / "gecmis.csv";
        write_bytes(target, "önceki içerik");
        const fs::path locked = folder.path() / c.locked;
        if (!set_immutable(locked, true)) GTEST_SKIP() << "no immutable flag (not root or not ext4)";

        const auto written = write_user_file(target, "yeni içerik");
        set_immutable(locked, false);
        ASSERT_FALSE(written);
        EXPECT_EQ(written.error(), c.message);
        EXPECT_EQ(read_bytes(target), "önceki içerik");
        EXPECT_FALSE(fs::exists(folder.path() / "gecmis.csv.kx-tmp"));
    }
}

}  // namespace
}  // namespace kx
