// Reading a release archive with its memory held to a budget, as on a machine short of memory.
#pragma once

#include <cstdint>
#include <string>

namespace kx::test {

// Whether take_outcome_within holds the read to its budget on this system (Linux); elsewhere
// the archive is read without a limit.
bool memory_budget_enforced();

// take_outcome of the archive, read by a process of its own
// (tests/data/read_within_budget_main.cpp) whose address space may grow by at most `budget` bytes
// once the archive is in memory; when that process ends without an outcome, a text saying how it
// ended.
std::string take_outcome_within(std::uint64_t budget, const std::string& archive);

}  // namespace kx::test
