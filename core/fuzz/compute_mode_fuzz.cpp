// The engine's one entry: any request, for any mode id, gives a result or nothing, and the main
// and second values of a result are plain number text the reader takes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <kx/core.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// The input is lines: the mode id, the four text fields, then extra lines as ekler; the first
// four bytes of the id line, when present, also give the four whole-number fields.
kx::CalcRequest request_of(const std::vector<std::string_view>& lines) {
    kx::CalcRequest request;
    const auto line = [&](std::size_t i) {
        return i < lines.size() ? std::string(lines[i]) : std::string();
    };
    request.birinci = line(1);
    request.ikinci = line(2);
    request.oran = line(3);
    request.kod = line(4);
    for (std::size_t i = 5; i < lines.size(); ++i) request.ekler.emplace_back(lines[i]);
    const std::string_view id = lines.empty() ? std::string_view() : lines[0];
    const auto small = [&](std::size_t i) {
        return i < id.size() ? static_cast<std::int32_t>(static_cast<unsigned char>(id[i])) : 0;
    };
    request.tevkifat_pay = small(0) % 11;
    request.yil = 1990 + small(1) % 60;
    request.ay = small(2) % 14;
    request.gun = small(3) % 33;
    return request;
}

bool is_plain_number(const std::string& text) {
    return kx::parse_number_text(text, kx::SeparatorMode::DotDecimal).has_value();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        lines.push_back(input.substr(start, end - start));
        start = end + 1;
    }
    const auto result = kx::compute_mode(lines.front(), request_of(lines));
    if (!result) return 0;
    require(is_plain_number(result->ana));
    require(result->alt.empty() || is_plain_number(result->alt));
    return 0;
}
