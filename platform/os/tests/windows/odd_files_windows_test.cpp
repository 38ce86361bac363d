// Paths that are not plain files on Windows: a named pipe (whose read would wait for the other
// end for ever) and a device are refused before anything reads them; the read-only attribute
// and links are seen.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <random>
#include <string>

#include "kx/platform/files.hpp"

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

// A pipe's server end with one instance, closed with the object.
class PipeServer {
public:
    PipeServer()
        : name_(L"\\\\.\\pipe\\kx-" + std::to_wstring(std::random_device{}())),
          handle_(CreateNamedPipeW(name_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1,
                                   4096, 4096, 0, nullptr)) {}
    PipeServer(const PipeServer&) = delete;
    PipeServer& operator=(const PipeServer&) = delete;
    ~PipeServer() { close(); }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    const std::wstring& name() const { return name_; }
    // A reader waiting on the pipe then fails with a broken pipe.
    void close() {
        if (valid()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    std::wstring name_;
    HANDLE handle_;
};

TEST(OddFilesWindows, APipeIsRefusedBeforeAnythingWaitsOnIt) {
    const struct {
        const char* operation;
        bool (*read)(const fs::path&);
    } operations[] = {
        {"read_file", [](const fs::path& p) { return read_file(p).has_value(); }},
        {"read_file_capped",
         [](const fs::path& p) { return read_file_capped(p, 100).has_value(); }},
        {"map_file", [](const fs::path& p) { return map_file(p).has_value(); }},
        {"copy_file",
         [](const fs::path& p) {
             const auto copy = fs::temp_directory_path() / (p.filename().wstring() + L".kopya");
             const bool copied = platform::copy_file(p, copy).has_value();
             DeleteFileW(copy.c_str());
             return copied;
         }},
    };
    for (const auto& o : operations) {
        SCOPED_TRACE(o.operation);
        PipeServer server;
        ASSERT_TRUE(server.valid());
        auto done = std::async(std::launch::async, o.read, fs::path(server.name()));
        const bool in_time = done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
        server.close();  // releases a reader that waits
        EXPECT_TRUE(in_time) << "the read waited on the pipe";
        EXPECT_FALSE(done.get());
    }
}

TEST(OddFilesWindows, ADeviceIsRefused) {
    EXPECT_FALSE(read_file(L"NUL"));
    EXPECT_FALSE(map_file(L"NUL"));
}

class WindowsFileFacts : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / (L"kx-salt-" + std::to_wstring(std::random_device{}()));
        ASSERT_TRUE(create_folders(folder_));
    }
    void TearDown() override {
        for (const auto& entry : fs::directory_iterator(folder_)) {
            SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        }
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_F(WindowsFileFacts, ReadOnlyAttributeIsSeenOnlyWhereItIsSet) {
    const auto file = folder_ / L"veri.json";
    ASSERT_TRUE(write_file(file, "{}"));
    EXPECT_EQ(is_read_only(file), false);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(is_read_only(file), true);
    // Other attributes beside it change nothing.
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_EQ(is_read_only(file), false);
    EXPECT_TRUE(is_read_only(folder_ / L"yok.json").error().not_found);
    ASSERT_TRUE(SetFileAttributesW(folder_.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(is_read_only(folder_), false);
    SetFileAttributesW(folder_.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// Only a reparse point is resolved: the path of anything else is taken as it stands, never
// rewritten into another form of itself (a long-path prefix, a long name for a short one).
// Wine 8 makes no link (its CreateSymbolicLinkW succeeds without one) and shows links made on
// its Unix side as plain files, so the resolution itself runs on Windows only.
TEST_F(WindowsFileFacts, FinalLinkTargetLeavesAPlainPathAsItIs) {
    const auto file = folder_ / L"veri.json";
    ASSERT_TRUE(write_file(file, "{}"));
    for (const fs::path& plain : {file, folder_, folder_ / L"yok.json", folder_ / L"yok" / L"a"}) {
        EXPECT_EQ(final_link_target(plain).value_or(L"?"), plain);
    }
    const auto link = folder_ / L"bag.json";
    const bool made = CreateSymbolicLinkW(link.c_str(), file.c_str(),
                                          SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = GetFileAttributesW(link.c_str());
    if (!made || attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
        GTEST_SKIP() << "no link can be made here";
    }
    const auto target = final_link_target(link);
    ASSERT_TRUE(target);
    EXPECT_TRUE(fs::equivalent(*target, file));
    EXPECT_EQ(target->filename(), L"veri.json");
}

}  // namespace
}  // namespace kx::platform
