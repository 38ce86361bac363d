/*
 * Checks where data_file_path places the data file for six combinations of XDG_DATA_HOME and HOME,
 * each set or unset for one call through ScopedEnv. Per the cases, an absolute XDG_DATA_HOME is
 * used as it stands. A relative or empty one falls back to HOME's .local/share, and a relative or
 * unset HOME falls back to the current folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "kx/data/data_file.hpp"

namespace kx {
namespace {

// Sets or unsets one environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before setenv runs, since setenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    // Holds the caller's pointer, not a copy, so the name must outlive the object; string literals
    // here.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataFilePath, FollowsTheRoamingFolderOrTheCurrentFolder) {
    struct Case {
        const char* xdg_data_home;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data/ayşe", "/home/ayşe", "/data/ayşe/Kestrane/veri.json"},
        {nullptr, "/home/ayşe", "/home/ayşe/.local/share/Kestrane/veri.json"},
        {"relative/data", "/home/ayşe", "/home/ayşe/.local/share/Kestrane/veri.json"},
        {"", "/home/ayşe", "/home/ayşe/.local/share/Kestrane/veri.json"},
        {nullptr, "relative", "./Kestrane/veri.json"},
        {nullptr, nullptr, "./Kestrane/veri.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.xdg_data_home ? c.xdg_data_home : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        // Destroyed in reverse order at the end of each pass, so every case starts from the
        // environment the test began with.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg_data_home);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(data_file_path().string(), c.expected);
    }
}

}  // namespace
}  // namespace kx
