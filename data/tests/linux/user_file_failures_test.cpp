// Write failures of a user-chosen file that root can provoke: an immutable folder cannot take a
// new file, an immutable file cannot be renamed onto. The earlier file must survive both.
#include <gtest/gtest.h>

#include "immutable_flag.hpp"
#include "kx/data/user_file.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::set_immutable;
using testing::write_bytes;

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
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
                  1);
    }
}

}  // namespace
}  // namespace kx
