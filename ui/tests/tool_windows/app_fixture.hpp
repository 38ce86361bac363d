// An AppState for the tool-window tests with its data file in a fresh folder, a moment in UTC+3,
// and whole-file reads that do not go through the code under test.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>

#include "kx/data/persisted_state.hpp"
#include "kx/platform/date_time.hpp"
#include "kx/ui/app_state.hpp"

namespace kx::test {

inline std::string read_file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The UTC moment as seen in UTC+3, the zone of Turkey all year.
inline platform::LocalTime turkey_time(std::chrono::sys_seconds utc) {
    return {std::chrono::time_point_cast<std::chrono::system_clock::duration>(utc),
            std::chrono::hours(3)};
}

class AppFixture : public ::testing::Test {
protected:
    AppFixture()
        : folder_(std::filesystem::temp_directory_path() /
                  ("kx-pencere-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(folder_);
        app.data_path = folder_ / "Kestrane" / "veri.json";
    }
    ~AppFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::filesystem::path& folder() const { return folder_; }

    // The state the data file holds now; none when there is no file or it does not load.
    std::optional<PersistedState> stored_state() const {
        if (!std::filesystem::exists(app.data_path)) return std::nullopt;
        return parse_state_file(read_file_bytes(app.data_path));
    }

    AppState app;

private:
    std::filesystem::path folder_;
};

}  // namespace kx::test
