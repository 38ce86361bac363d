// Files written anew go under a fresh name beside their own first and are renamed onto it once
// complete. A process killed in between leaves its fresh file behind, and a later process may
// run under the same id (PID namespaces, sandboxes, Windows reusing ids) and count from the
// start again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>

#include "fresh_names.hpp"
#include "kx/platform/files.hpp"

namespace kx::platform {
namespace {

namespace fs = std::filesystem;

class FreshFiles : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kx-fresh-files-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    static void put(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string bytes_of(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::set<fs::path> names() const {
        std::set<fs::path> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename());
        }
        return names;
    }
    fs::path folder_;
};

// Whatever stands under the name the next write tries first is passed over: the write goes on
// under another name, and what stood there is neither written through nor removed.
TEST_F(FreshFiles, WhatStandsUnderTheNextFreshNameIsPassedOver) {
    const fs::path target = folder_ / "veri.json.tmp";
    const fs::path source = folder_ / "veri.json";
    const fs::path victim = folder_ / "baska.txt";
    put(source, "kaynak");
    put(victim, "başka");
    enum class Left { File, Folder, Link };
    const struct {
        const char* what;
        Left left;
        bool copy;  // copy_to_new_file rather than write_new_file
    } cases[] = {
        {"a torn file, written anew", Left::File, false},
        {"a folder, copied anew", Left::Folder, true},
        {"a link to another file, written anew", Left::Link, false},
        {"a torn file, copied anew", Left::File, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path taken = fresh_name(target, next_fresh_count());
        if (c.left == Left::File) put(taken, "yarım kalmış");
        if (c.left == Left::Folder) fs::create_directory(taken);
        if (c.left == Left::Link) {
            std::error_code made;
            fs::create_symlink(victim, taken, made);
            if (made || !fs::is_symlink(taken)) continue;  // Wine makes no links
        }

        const auto written =
            c.copy ? copy_to_new_file(source, target) : write_new_file(target, "yeni içerik");
        ASSERT_TRUE(written) << written.error().text();
        EXPECT_EQ(bytes_of(target), c.copy ? "kaynak" : "yeni içerik");
        EXPECT_EQ(bytes_of(victim), "başka");
        switch (c.left) {
            case Left::File:
                EXPECT_EQ(bytes_of(taken), "yarım kalmış");
                break;
            case Left::Folder:
                EXPECT_TRUE(fs::is_directory(taken));
                break;
            case Left::Link:
                EXPECT_TRUE(fs::is_symlink(taken));
                break;
        }
        // Nothing of the write's own is left beside it.
        EXPECT_EQ(names(), (std::set<fs::path>{"veri.json", "veri.json.tmp", "baska.txt",
                                               taken.filename()}));
        fs::remove_all(taken);
    }
}

}  // namespace
}  // namespace kx::platform
