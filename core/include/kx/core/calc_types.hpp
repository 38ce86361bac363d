// The records that go into and come out of the calculation engine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kx {

// One calculation request, built by the screens from a mode's inputs. Number fields are the
// texts the user typed (Turkish number format); the engine parses them itself. The four
// integers arrive already parsed, 0 standing for an empty or unreadable field.
// The empty braces here and below let callers name only the fields they fill
// ({.birinci = "100", .oran = "20"}) without a missing-initializer warning.
struct CalcRequest {
    std::string birinci{}, ikinci{}, oran{}, kod{};
    std::vector<std::string> ekler{};
    std::int32_t tevkifat_pay = 0, yil = 0, ay = 0, gun = 0;
};

// One labelled line of a result's breakdown. The value is plain number text unless the
// calculator documents the line as a count, a code or a message.
struct DetailLine {
    std::string label{}, value{};

    friend bool operator==(const DetailLine&, const DetailLine&) = default;
};

// What a calculator returns: the main and the second value as plain number text (`alt` empty
// when the calculator has no second value), the breakdown and a one-line summary.
struct CalcResult {
    std::string ana{}, alt{};
    std::vector<DetailLine> details{};
    std::string summary{};

    friend bool operator==(const CalcResult&, const CalcResult&) = default;
};

// A deep copy of a result, for a screen that keeps the shown result beyond the frame.
inline CalcResult clone_calc_result(const CalcResult& result) {
    return result;
}

}  // namespace kx
