// Something other than a file where the data file or one of its side files should be: a FIFO
// (whose blocking open would wait for a writer for ever), a socket or a folder. Each is refused
// at once as a file that cannot be read, and stays where it is.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>
#include <string>

#include "fifo_guard.hpp"
#include "kx/data/data_file.hpp"
#include "kx/data/persisted_state.hpp"
#include "kx/data/safe_save.hpp"
#include "save_test_state.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::read_bytes;
using testing::run_unless_blocked;
using testing::save_test_state;
using testing::write_bytes;

enum class Odd { Fifo, Socket, Folder };

// Leaves the socket's descriptor open: a bound socket without its listener is still a socket.
void make_odd(Odd odd, const fs::path& path) {
    switch (odd) {
        case Odd::Fifo:
            ASSERT_TRUE(testing::make_fifo(path));
            return;
        case Odd::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ASSERT_LT(path.native().size(), sizeof address.sun_path);
            std::memcpy(address.sun_path, path.c_str(), path.native().size());
            const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ASSERT_GE(fd, 0);
            ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
            return;
        }
        case Odd::Folder:
            fs::create_directories(path / "icerik");
            return;
    }
}

const char* name_of(Odd odd) {
    switch (odd) {
        case Odd::Fifo:
            return "FIFO";
        case Odd::Socket:
            return "socket";
        case Odd::Folder:
            return "folder";
    }
    return "?";
}

class OddReadPath : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(data.parent_path()); }
    fs::path side(const char* name) const { return data.parent_path() / name; }

    testing::TempFolder folder;
    fs::path data = folder.path() / "Kestrane" / "veri.json";
};

// Start-up shows the defaults, and the save refuses to replace what it could not keep a copy
// of, as for any data file that cannot be read; neither waits on a FIFO.
TEST_F(OddReadPath, AtTheDataFile) {
    for (const Odd odd : {Odd::Fifo, Odd::Socket, Odd::Folder}) {
        SCOPED_TRACE(name_of(odd));
        fs::remove_all(data);
        make_odd(odd, data);
        const auto type_before = fs::symlink_status(data).type();

        const auto loaded = run_unless_blocked({data}, [&] { return load_data_file(data); });
        ASSERT_TRUE(loaded) << "start-up blocked";
        EXPECT_FALSE(loaded->state);
        EXPECT_TRUE(loaded->recovery_copy_due);

        const auto saved = run_unless_blocked(
            {data}, [&] { return save_data_file(data, save_test_state(1), true); });
        ASSERT_TRUE(saved) << "the save blocked";
        ASSERT_FALSE(*saved);
        EXPECT_TRUE(saved->error().starts_with("Bozuk dosyanın kurtarma kopyası alınamadı: "))
            << saved->error();
        EXPECT_EQ(fs::symlink_status(data).type(), type_before);
        EXPECT_FALSE(fs::exists(side("veri.json.bak")));
        EXPECT_FALSE(fs::exists(side("veri.json.tmp")));

        const auto aside = run_unless_blocked(
            {data}, [&] { return copy_data_file_aside(data, "veri-guncelleme-oncesi.json"); });
        ASSERT_TRUE(aside);
        EXPECT_EQ(*aside, std::nullopt);
    }
}

// With the data file missing, start-up reads the swap and the temporary file: an odd thing at
// one of them is passed over for the other.
TEST_F(OddReadPath, AtTheSideFilesStartUpReads) {
    const std::string document = *print_state_document(save_test_state(2));
    for (const Odd odd : {Odd::Fifo, Odd::Socket, Odd::Folder}) {
        for (const char* odd_one : {"veri.json.swap", "veri.json.tmp"}) {
            SCOPED_TRACE(std::string(name_of(odd)) + " at " + odd_one);
            fs::remove_all(side("veri.json.swap"));
            fs::remove_all(side("veri.json.tmp"));
            make_odd(odd, side(odd_one));
            const char* good_one =
                std::string_view(odd_one) == "veri.json.swap" ? "veri.json.tmp" : "veri.json.swap";
            write_bytes(side(good_one), document);

            const auto loaded =
                run_unless_blocked({side(odd_one)}, [&] { return load_data_file(data); });
            ASSERT_TRUE(loaded) << "start-up blocked";
            EXPECT_EQ(loaded->state, save_test_state(2));
        }
    }
}

// The recovery copy replaces whatever stands under its name without reading it.
TEST_F(OddReadPath, AtTheRecoveryCopy) {
    for (const Odd odd : {Odd::Fifo, Odd::Socket}) {
        SCOPED_TRACE(name_of(odd));
        write_bytes(data, "{ yarım");
        fs::remove_all(side("veri.json.bak"));
        make_odd(odd, side("veri.json.bak"));

        const auto saved = run_unless_blocked({side("veri.json.bak")}, [&] {
            return save_data_file(data, save_test_state(3), false);
        });
        ASSERT_TRUE(saved) << "the save blocked";
        EXPECT_TRUE(*saved);
        EXPECT_EQ(read_bytes(side("veri.json.bak")), "{ yarım");
        EXPECT_EQ(parse_state_file(read_bytes(data)), save_test_state(3));
    }
}

}  // namespace
}  // namespace kx
