// A fresh file that stands for another is handed to that file's owner and group before it gets
// their bits. Whoever owns it from then on may open it by its bits of that moment and write on
// through the descriptor after the rename, so it must be no more open then than it ends up.
// This program links with fchown wrapped, to see the fresh file at that moment.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kx/platform/files.hpp"
#include "kx/platform/staging_files.hpp"

namespace {

// The permission bits of each file at the moment its owner or group was to change.
std::vector<mode_t> bits_at_handover;

}  // namespace

extern "C" int __real_fchown(int fd, uid_t owner, gid_t group);

extern "C" int __wrap_fchown(int fd, uid_t owner, gid_t group) {
    struct stat st {};
    if (::fstat(fd, &st) == 0) bits_at_handover.push_back(st.st_mode & 07777);
    return __real_fchown(fd, owner, group);
}

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

TEST(FreshFileHandover, IsNeverMoreOpenThanTheFileItStandsFor) {
    const fs::path folder = create_private_folder("/tmp", "kx-handover-").value();
    const fs::path data = folder / "veri.json";
    ASSERT_TRUE(write_file(data, "{}"));
    const struct {
        const char* name;
        mode_t bits;
        bool other_owner;  // owned by another user and group: only root can give it back
    } cases[] = {
        {"the saver's own, which its owner may only read", 0460, false},
        {"another user's, which its owner may only read", 0460, true},
        {"another user's, closed to its group", 0604, true},
    };
    for (const auto& c : cases) {
        if (c.other_owner && ::geteuid() != 0) continue;
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chown(data.c_str(), c.other_owner ? 4242 : ::geteuid(),
                          c.other_owner ? 4343 : ::getegid()),
                  0);
        ASSERT_EQ(::chmod(data.c_str(), c.bits), 0);
        for (const bool copy : {false, true}) {
            const fs::path fresh = folder / (copy ? "kopya.json" : "veri.json.tmp");
            bits_at_handover.clear();
            ASSERT_TRUE(copy ? copy_to_new_file(data, fresh)
                             : write_new_file(fresh, "{ \"yeni\": 1 }", data));
            struct stat made {};
            ASSERT_EQ(::stat(fresh.c_str(), &made), 0);
            EXPECT_EQ(made.st_mode & 07777, c.bits) << (copy ? "copy" : "write");
            ASSERT_FALSE(bits_at_handover.empty()) << "fchown is not wrapped";
            for (const mode_t bits : bits_at_handover) {
                EXPECT_EQ(bits & ~c.bits, 0U) << std::oct << bits << (copy ? " copy" : " write");
            }
        }
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace kx::platform
