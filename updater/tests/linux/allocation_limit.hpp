// A memory shortage on demand for the updater's tests: while an AllocationLimit lives, every
// operator new on its thread asking for more than the limit throws std::bad_alloc, as it does
// when the system refuses the memory. The test program's operator new and delete are replaced
// for this (allocation_limit.cpp); without a limit they allocate as usual.
#pragma once

#include <cstddef>

namespace kx::testing {

class AllocationLimit {
public:
    explicit AllocationLimit(std::size_t largest_bytes);
    ~AllocationLimit();
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    std::size_t previous_;
};

}  // namespace kx::testing
