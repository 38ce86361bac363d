#include "memory_budget.hpp"

namespace kx::test {

bool memory_budget_enforced() {
    return false;
}

std::string run_with_memory_budget(std::uint64_t, const std::function<std::string()>& work) {
    return work();
}

}  // namespace kx::test
