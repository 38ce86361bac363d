#include "zip/entry_output.hpp"

#include <utility>

namespace kx::zip {
namespace {

constexpr std::uint64_t kFirstRoom = std::uint64_t{64} << 10;

}  // namespace

// Each step doubles the buffer, counted back from the declared size so that the last step lands
// on it exactly: std::string rounds any smaller growth up to twice its capacity.
void EntryOutput::grow_to_hold(std::uint64_t total) {
    std::uint64_t capacity = declared_;
    const std::uint64_t wanted = std::max({total, first_room_, kFirstRoom});
    while ((capacity + 1) / 2 >= wanted) capacity = (capacity + 1) / 2;
    out_.reserve(static_cast<std::size_t>(capacity));
}

bool EntryOutput::append(const void* data, std::size_t count) {
    if (count > left()) return false;
    if (out_.size() + count > out_.capacity()) grow_to_hold(out_.size() + count);
    out_.append(static_cast<const char*>(data), count);
    return true;
}

void EntryOutput::reserve_more(std::uint64_t count) {
    if (out_.size() + count > out_.capacity()) grow_to_hold(out_.size() + count);
}

std::expected<std::string, std::string> EntryOutput::complete() && {
    if (out_.size() != declared_) return size_mismatch();
    return std::move(out_);
}

}  // namespace kx::zip
