/*
 * Replaces every global operator new and delete of the test program with forms built on malloc,
 * aligned_alloc and free. Each new first compares the requested size with a limit kept per thread.
 * AllocationLimit's constructor saves the thread's current limit and sets its own, and its
 * destructor restores the saved one, so limits nest in the order of their scopes. The nothrow
 * forms call the throwing paths and turn std::bad_alloc into a null pointer, and the array forms
 * share the single-object paths. Every delete form calls free, which releases blocks from both
 * malloc and aligned_alloc.
 */
#include "allocation_limit.hpp"

#include <cstdlib>
#include <limits>
#include <new>

namespace {

// Being thread_local, a limit set on one thread leaves allocations on other threads untouched; the
// default of the largest size_t lets every request through.
thread_local std::size_t largest_allowed = std::numeric_limits<std::size_t>::max();

void* allocate(std::size_t size) {
    if (size > largest_allowed) throw std::bad_alloc();
    // A zero-byte request asks malloc for one byte: operator new must return a non-null pointer
    // even for zero, while malloc(0) may return null.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void* allocate_aligned(std::size_t size, std::align_val_t alignment) {
    if (size > largest_allowed) throw std::bad_alloc();
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace kx::testing {

// Keeping the previous limit lets limits nest: when an inner one ends, the outer one comes back
// rather than every limit being lifted.
AllocationLimit::AllocationLimit(std::size_t largest_bytes) : previous_(largest_allowed) {
    largest_allowed = largest_bytes;
}

AllocationLimit::~AllocationLimit() {
    largest_allowed = previous_;
}

}  // namespace kx::testing

// Every form is replaced, so that what one form allocates another never frees (the sanitizers
// bring forms of their own that would not know these blocks).
void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
// Catches the bad_alloc thrown by the limit or by a failed malloc, because a nothrow form reports
// failure as a null pointer.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocate_aligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocate_aligned(size, alignment);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return allocate_aligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t& tag) noexcept {
    return operator new(size, alignment, tag);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
