// The typed-number reader: any bytes must give a value or a message, and a value must survive
// the plain and display writers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <kx/core/number_text.hpp>
#include <kx/text.hpp>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = kx::parse_tr_number(text);
    require(value.has_value() == kx::try_parse_tr_number(text).has_value());
    if (!value) {
        require(!value.error().empty() && kx::is_valid_utf8(value.error()));
        return 0;
    }
    // The plain text reads back exactly under the dot convention.
    const auto back =
        kx::parse_number_text(kx::format_plain_number(*value), kx::SeparatorMode::DotDecimal);
    require(back.has_value() && *back == *value);
    for (unsigned places : {0u, 2u, 4u, 30u})
        require(!kx::format_tr_number(*value, places).empty());
    for (auto mode : {kx::SeparatorMode::CommaDecimal, kx::SeparatorMode::DotDecimal,
                      kx::SeparatorMode::Auto}) {
        const auto package = kx::parse_number_text(text, mode);
        if (!package) require(kx::is_valid_utf8(kx::describe_number_error(package.error())));
    }
    return 0;
}
