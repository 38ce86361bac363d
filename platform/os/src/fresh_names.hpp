// The names under which write_new_file and copy_to_new_file write a file before it takes its
// own: "<path>.<process>-<count>.yeni", beside the file they stand for.
#pragma once

#include <cstdint>
#include <filesystem>

namespace kx::platform {

// The fresh name of this process's count-th write beside path.
std::filesystem::path fresh_name(const std::filesystem::path& path, std::uint32_t count);

// The count the next write of this process takes first.
std::uint32_t next_fresh_count();

}  // namespace kx::platform
