/*
 * Tests that read_file_capped reads a file of exactly the limit whole, fails on one byte more,
 * reads an empty file under a zero limit as empty, and fails on a folder or a missing path,
 * flagging the missing one as not_found. Each test works in its own randomly named temporary
 * folder, removed afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "kx/platform/files.hpp"

namespace {

namespace fs = std::filesystem;
using kx::platform::read_file_capped;

class ReadFileCapped : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kx-read-capped-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(folder_, ignored);
    }
    // The file is named by its size, for example "f100", and filled with 'x'; the temporary stream
    // is closed at the end of the statement, so the file is complete before its path is returned.
    fs::path file_of(std::size_t size) {
        const fs::path path = folder_ / ("f" + std::to_string(size));
        std::ofstream(path, std::ios::binary) << std::string(size, 'x');
        return path;
    }
    fs::path folder_;
};

// The limit falls inside a read chunk and on a chunk boundary.
TEST_F(ReadFileCapped, FileUpToTheLimitReadsAndOneByteMoreFails) {
    for (const std::size_t limit : {std::size_t{100}, std::size_t{64 * 1024}}) {
        const auto whole = read_file_capped(file_of(limit), limit);
        ASSERT_TRUE(whole) << limit;
        EXPECT_EQ(whole->size(), limit);
        EXPECT_FALSE(read_file_capped(file_of(limit + 1), limit)) << limit;
    }
    // value_or("?") turns a failed read into "?", so only a successful read can match.
    EXPECT_EQ(read_file_capped(file_of(0), 0).value_or("?"), "");
}

TEST_F(ReadFileCapped, FolderAndMissingFileFail) {
    EXPECT_FALSE(read_file_capped(folder_, 1000));
    const auto missing = read_file_capped(folder_ / "yok", 1000);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().not_found);
}

}  // namespace
