#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kx/updater/update_install.hpp"

namespace kx {
namespace {

std::vector<std::string> lines_of(const std::string& script) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = script.find("\r\n", from)) != std::string::npos; from = end + 2) {
        lines.push_back(script.substr(from, end - from));
    }
    EXPECT_EQ(from, script.size()) << "the last line ends without CR LF";
    return lines;
}

// The interpreter reads the script in the console's code page and finds its labels line by
// line: plain ASCII, every line ending in CR LF, and every jump landing on one label. A jump to
// a missing label would end the script halfway, with the new program neither moved nor removed.
TEST(UpdateScript, PlainLinesWhoseJumpsAllLand) {
    const std::string script =
        format_update_script(4294967295u, "kx-yeni.exe", "Kestrane 5.exe", "C:\\W");
    for (const unsigned char c : script) EXPECT_LT(c, 0x80);
    std::multiset<std::string> labels;
    std::vector<std::string> jumps;
    for (const std::string& line : lines_of(script)) {
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
        if (line.starts_with(":")) labels.insert(line.substr(1));
        if (const auto at = line.find("goto "); at != std::string::npos) {
            jumps.push_back(line.substr(at + 5));
        }
    }
    ASSERT_FALSE(jumps.empty());
    for (const std::string& jump : jumps) EXPECT_EQ(labels.count(jump), 1u) << jump;
}

// The script runs in the program's folder, where a ping.exe or find.exe would be found before
// the system's: every tool is named by its full path.
TEST(UpdateScript, RunsToolsOnlyFromTheSystemFolder) {
    const std::string folder = "C:\\Windows\\system32";
    const std::string script = format_update_script(7, "app.exe", "app.exe", folder);
    const std::string path_start = "\"" + folder + "\\";
    for (const std::string tool : {"ping", "taskkill", "tasklist", "find"}) {
        std::size_t count = 0;
        for (std::size_t at = script.find(tool); at != std::string::npos;
             at = script.find(tool, at + 1), ++count) {
            EXPECT_TRUE(at >= path_start.size() &&
                        script.compare(at - path_start.size(), path_start.size(), path_start) == 0)
                << tool;
            EXPECT_EQ(script.substr(at + tool.size(), 5), ".exe\"") << tool;
        }
        EXPECT_GT(count, 0u) << tool;
    }
}

}  // namespace
}  // namespace kx
