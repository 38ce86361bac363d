// The data file reader: any bytes give a state or nothing, and a state it gives is written and
// read back unchanged, with nothing left out the second time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <kx/data.hpp>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = kx::read_state_file(bytes);
    require(read.has_value() == kx::parse_state_file(bytes).has_value());
    if (!read) return 0;
    const auto printed = kx::print_state_document(read->state);
    require(printed.has_value());
    const auto again = kx::read_state_file(*printed);
    require(again.has_value());
    require(again->state == read->state);
    require(!again->lost_something);
    return 0;
}
