// libFuzzer target for the typed-number reader: any bytes must give a value or a message, and
// a value must survive the plain and display writers. Not part of the build or of CI; run it by
// hand with a compiler that has both libFuzzer and std::expected, for example:
//   clang++ -std=c++23 -O1 -g -fsanitize=fuzzer,address,undefined \
//     -Icore/include -Inumarq/include -Idec128/include -Itext/include \
//     core/fuzz/parse_tr_number_fuzz.cpp core/src/tr_number_parse.cpp core/src/expression.cpp \
//     core/src/number_format.cpp numarq/src/*.cpp dec128/src/*.cpp text/src/*.cpp -licuuc \
//     -o /tmp/parse_tr_number_fuzz && /tmp/parse_tr_number_fuzz -max_total_time=60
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
