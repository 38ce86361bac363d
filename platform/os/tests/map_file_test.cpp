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

class MapFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("kx-map-file-" + std::to_string(std::random_device{}()));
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
    fs::path folder_;
};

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
