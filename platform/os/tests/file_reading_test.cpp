#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>

#include "kx/platform/files.hpp"

namespace {

namespace fs = std::filesystem;
using kx::platform::map_file;
using kx::platform::read_file_capped;

// A fresh folder per test, removed afterwards.
class FileReading : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kx-file-reading-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    fs::path file_with(const std::string& bytes) {
        const fs::path path = folder_ / ("f" + std::to_string(bytes.size()));
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path file_of(std::size_t size) { return file_with(std::string(size, 'x')); }
    fs::path folder_;
};

class ReadFileCapped : public FileReading {};
class MapFile : public FileReading {};

// The limit falls inside a read chunk and on a chunk boundary.
TEST_F(ReadFileCapped, FileUpToTheLimitReadsAndOneByteMoreFails) {
    for (const std::size_t limit : {std::size_t{100}, std::size_t{64 * 1024}}) {
        const auto whole = read_file_capped(file_of(limit), limit);
        ASSERT_TRUE(whole) << limit;
        EXPECT_EQ(whole->size(), limit);
        EXPECT_FALSE(read_file_capped(file_of(limit + 1), limit)) << limit;
    }
    EXPECT_EQ(read_file_capped(file_of(0), 0).value_or("?"), "");
}

TEST_F(ReadFileCapped, FolderAndMissingFileFail) {
    EXPECT_FALSE(read_file_capped(folder_, 1000));
    const auto missing = read_file_capped(folder_ / "yok", 1000);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().not_found);
}

// A page and a byte past it, with a zero byte inside: the mapping shows the file as it is.
TEST_F(MapFile, ShowsTheWholeFileAndAnEmptyOneAsNoBytes) {
    std::string content(4097, 'k');
    content[10] = '\0';
    content.back() = 'z';
    auto mapped = map_file(file_with(content));
    ASSERT_TRUE(mapped);
    EXPECT_EQ(mapped->bytes(), content);

    // Moved, the mapping stays valid in its new owner and the old one holds nothing.
    kx::platform::MappedFile moved = std::move(*mapped);
    EXPECT_TRUE(mapped->bytes().empty());
    EXPECT_EQ(moved.bytes(), content);

    auto empty = map_file(file_with(""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->bytes().empty());
}

TEST_F(MapFile, FolderAndMissingFileFail) {
    EXPECT_FALSE(map_file(folder_));
    const auto missing = map_file(folder_ / "yok");
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.error().not_found);
}

}  // namespace
