// Runs a piece of work with its memory held to a budget, as a machine short of memory would.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace kx::test {

// Whether run_with_memory_budget can hold work to its budget on this system (Linux); elsewhere
// the work runs without a limit.
bool memory_budget_enforced();

// Runs `work` where its address space may grow by at most `budget` bytes beyond what the process
// holds when it starts (in a child process on Linux), and gives back the text `work` returned;
// when the work ends without returning, a text saying how it ended.
std::string run_with_memory_budget(std::uint64_t budget, const std::function<std::string()>& work);

}  // namespace kx::test
