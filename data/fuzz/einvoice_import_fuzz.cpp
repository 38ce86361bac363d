// The e-invoice import: any bytes give a list of amounts, each a non-zero plain number text
// "-?digits(.digits)?" that the engine's reader takes as it stands.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <kx/data.hpp>
#include <kx/numarq.hpp>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool is_digits(std::string_view text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

bool is_plain_amount(std::string_view amount) {
    if (amount.starts_with('-')) amount.remove_prefix(1);
    const std::size_t point = amount.find('.');
    if (point == std::string_view::npos) return is_digits(amount);
    return is_digits(amount.substr(0, point)) && is_digits(amount.substr(point + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const std::string& amount : kx::extract_matrah_amounts(bytes)) {
        require(is_plain_amount(amount));
        const auto value = kx::parse_number_text(amount, kx::SeparatorMode::DotDecimal);
        require(value.has_value() && !value->is_zero());
    }
    return 0;
}
