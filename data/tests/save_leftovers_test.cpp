// A save or a copy aside killed between writing its fresh file and renaming it leaves that file
// behind for good; start-up removes such leftovers, and only them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kx/data/data_file.hpp"
#include "symbolic_links.hpp"
#include "temp_folder.hpp"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::names_in;
using testing::read_bytes;
using testing::write_bytes;

class SaveLeftovers : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(data.parent_path()); }

    static void plant(const fs::path& folder, const std::set<std::string>& names) {
        for (const auto& name : names) write_bytes(folder / name, "yarım");
    }

    testing::TempFolder folder;
    fs::path data = folder.path() / "Kestrane" / "veri.json";
};

TEST_F(SaveLeftovers, OnlyTheFreshFilesOfTheSideFilesAndCopiesGo) {
    const fs::path kestrane = data.parent_path();
    plant(kestrane, {"veri.json.tmp.4242-1.yeni", "veri.json.swap.7-12.yeni",
                     "veri.json.bak.4000000000-3.yeni", "veri-guncelleme-oncesi.json.77-1.yeni",
                     "veri-yukleme-oncesi.json.5-2.yeni", "veri.json.swap.bak.8-1.yeni",
                     "veri.json.tmp.bak.8-2.yeni"});
    // Near misses of the form, other files' fresh names and the files themselves stay.
    const std::set<std::string> kept = {"veri.json",
                                        "veri.json.tmp",
                                        "veri.json.bak",
                                        "veri.json.swap.bak",
                                        "veri.json.tmp.bak",
                                        "veri-yukleme-oncesi.json",
                                        "veri.json.tmp.4242.yeni",
                                        "veri.json.tmp.-1.yeni",
                                        "veri.json.tmp.4242-.yeni",
                                        "veri.json.tmp.42a-1.yeni",
                                        "veri.json.tmp.4242-1.yeni.bak",
                                        "veri.json.tmp.4242-1.yenii",
                                        "veri.json.tmp.4242-1-2.yeni",
                                        "veri.json.tmpx.1-1.yeni",
                                        "yedek.json.1-1.yeni",
                                        "notlar.txt",
                                        "veri.kilit"};
    plant(kestrane, kept);
    fs::create_directory(kestrane / "veri.json.tmp.9-9.yeni");  // a folder is no leftover

    remove_save_leftovers(data);

    auto expected = kept;
    expected.insert("veri.json.tmp.9-9.yeni");
    EXPECT_EQ(names_in(kestrane), expected);
    EXPECT_EQ(read_bytes(data), "yarım");
}

// The side files of a linked data file lie beside its final target, the copies aside beside the
// link. A leftover that is itself a link goes, never the file it points to.
TEST_F(SaveLeftovers, ALinkedDataFileHasItsSideFilesCleanedBesideItsTarget) {
    const fs::path target = folder.path() / "senkron" / "ortak.json";
    fs::create_directories(target.parent_path());
    write_bytes(target, "{}");
    if (const auto refused = testing::make_link(target, data); !refused.empty()) {
        GTEST_SKIP() << refused;
    }
    const fs::path victim = folder.path() / "baska.txt";
    write_bytes(victim, "başka");
    ASSERT_TRUE(
        testing::make_link(victim, target.parent_path() / "ortak.json.bak.3-3.yeni").empty());
    plant(target.parent_path(),
          {"ortak.json.tmp.1-1.yeni", "veri.json.tmp.1-1.yeni", "notlar.txt"});
    plant(data.parent_path(), {"veri.json.tmp.2-2.yeni", "veri-guncelleme-oncesi.json.2-3.yeni",
                               "ortak.json.tmp.2-2.yeni"});

    remove_save_leftovers(data);

    EXPECT_EQ(names_in(target.parent_path()),
              (std::set<std::string>{"ortak.json", "veri.json.tmp.1-1.yeni", "notlar.txt"}));
    EXPECT_EQ(names_in(data.parent_path()),
              (std::set<std::string>{"veri.json", "ortak.json.tmp.2-2.yeni"}));
    EXPECT_EQ(read_bytes(victim), "başka");
    EXPECT_TRUE(fs::is_symlink(data));
}

}  // namespace
}  // namespace kx
