/*
 * Reports that no memory budget is enforced here, so an archive's outcome is taken without any
 * limit.
 */
#include "memory_budget.hpp"
#include "take_outcome.hpp"

namespace kx::test {

bool memory_budget_enforced() {
    return false;
}

// The unnamed budget goes unused; the result is whatever take_outcome gives for the archive.
std::string take_outcome_within(std::uint64_t, const std::string& archive) {
    return take_outcome(archive);
}

}  // namespace kx::test
