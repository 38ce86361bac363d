// Runs the case tables in data/*.dectest. A line is "<op> <operand>... -> <expected>"; "#" starts
// a comment and "" stands for the empty text. Operands are read with Dec128::parse. Expected
// values are canonical texts, error names, true/false, -1/0/1 or "none".
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kx/dec128.hpp"

namespace kx {
namespace {

// The names match the error spellings used as expected values in the tables. A value outside the
// four cases gives "?".
std::string error_name(DecError e) {
    switch (e) {
        case DecError::Overflow:
            return "Overflow";
        case DecError::DivisionByZero:
            return "DivisionByZero";
        case DecError::InvalidText:
            return "InvalidText";
        case DecError::Domain:
            return "Domain";
    }
    return "?";
}

// A result prints as its canonical text or, on failure, as its error name, so one expected column
// serves both.
std::string show(const DecResult& r) {
    return r ? r->to_string() : error_name(r.error());
}
std::string show(bool b) {
    return b ? "true" : "false";
}

// Throws instead of returning an error. run_table's catch then reports an operand that does not
// parse as a mismatch, never as a computed result.
Dec128 operand(const std::string& text) {
    const auto value = Dec128::parse(text);
    if (!value) throw std::invalid_argument("operand does not parse: " + text);
    return *value;
}

using Args = std::vector<std::string>;
// arity is the number of words required between the operation name and "->". run receives exactly
// those words and returns the text compared with the expected word.
struct Op {
    std::size_t arity;
    std::function<std::string(const Args&)> run;
};

// Adapts a noexcept two-operand Dec128 function by parsing both words as operands first.
Op binary(DecResult (*f)(const Dec128&, const Dec128&) noexcept) {
    return {2, [f](const Args& a) { return show(f(operand(a[0]), operand(a[1]))); }};
}

Op unary(std::function<std::string(const Dec128&)> f) {
    return {1, [f](const Args& a) { return f(operand(a[0])); }};
}

// Built on first call and shared by every table; each key is the first word of a case line.
const std::map<std::string, Op>& operations() {
    static const std::map<std::string, Op> ops = {
        {"parse", {1, [](const Args& a) { return show(Dec128::parse(a[0])); }}},
        {"sci", {1, [](const Args& a) { return show(Dec128::parse_scientific(a[0])); }}},
        {"add", binary(dec_add)},
        {"sub", binary(dec_sub)},
        {"mul", binary(dec_mul)},
        {"div", binary(dec_div)},
        {"round",
         {2,
          [](const Args& a) {
              // std::stoul throws on a non-numeric place count, and that shows up as an exception
              // text in the comparison.
              return round_places(operand(a[0]), unsigned(std::stoul(a[1]))).to_string();
          }}},
        {"cmp",
         {2,
          [](const Args& a) {
              // The three-way result of <=> is printed as -1, 0 or 1 to match the expected column.
              const auto c = operand(a[0]) <=> operand(a[1]);
              return std::string(c < 0 ? "-1" : (c > 0 ? "1" : "0"));
          }}},
        {"eq", {2, [](const Args& a) { return show(operand(a[0]) == operand(a[1])); }}},
        {"neg", unary([](const Dec128& x) { return (-x).to_string(); })},
        {"abs", unary([](const Dec128& x) { return x.abs().to_string(); })},
        {"trunc", unary([](const Dec128& x) { return x.trunc().to_string(); })},
        {"is_zero", unary([](const Dec128& x) { return show(x.is_zero()); })},
        {"is_negative", unary([](const Dec128& x) { return show(x.is_negative()); })},
        {"fraction_is_zero", unary([](const Dec128& x) { return show(x.fraction_is_zero()); })},
        {"int64", unary([](const Dec128& x) {
             // A value with no int64 form prints as none.
             const auto v = x.to_int64();
             return v ? std::to_string(*v) : std::string("none");
         })},
        {"from_int",
         {1, [](const Args& a) { return Dec128::from_int(std::stoll(a[0])).to_string(); }}},
        {"from_uint",
         {1, [](const Args& a) { return Dec128::from_uint(std::stoull(a[0])).to_string(); }}},
        {"parts",
         {3,
          [](const Args& a) {
              // sign flag, magnitude (decimal, up to 38 digits), scale
              unsigned __int128 m = 0;
              // The magnitude is read digit by digit into 128 bits, since std::stoull stops at 64
              // bits.
              for (const char c : a[1]) m = m * 10 + unsigned(c - '0');
              // Only a first word of exactly "-" sets the sign flag.
              const auto v = Dec128::from_parts(a[0] == "-", m, unsigned(std::stoul(a[2])));
              return v ? v->to_string() : std::string("none");
          }}},
        {"pow",
         {2,
          [](const Args& a) {
              // The exponent word is read as an unsigned whole power.
              return show(dec_pow_whole(operand(a[0]), unsigned(std::stoul(a[1]))));
          }}},
        {"ln", unary([](const Dec128& x) { return show(dec_ln(x)); })},
        {"exp", unary([](const Dec128& x) { return show(dec_exp(x)); })},
    };
    return ops;
}

void run_table(const std::string& name) {
    // Tables are looked up in the directory named by KX_TEST_DATA_DIR.
    const std::string path = std::string(KX_TEST_DATA_DIR) + "/" + name;
    std::ifstream file(path);
    // ASSERT_TRUE returns from run_table on failure, so a missing file is reported once and
    // nothing is read.
    ASSERT_TRUE(file) << "cannot open " << path;
    std::string line;
    int line_no = 0, cases = 0;
    while (std::getline(file, line)) {
        ++line_no;
        // Everything from '#' onward is dropped before the line is split into words.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::vector<std::string> words;
        // The two-character word "" becomes an empty operand, the only way to write empty text in
        // a line split on white space.
        for (std::string w; in >> w;) words.push_back(w == "\"\"" ? "" : w);
        if (words.empty()) continue;
        // Malformed lines are counted too, so the check at the end only proves that the file held
        // some case line.
        ++cases;
        const auto arrow = std::find(words.begin(), words.end(), "->");
        const auto op = operations().find(words[0]);
        // Example: "add 1 2 -> 3" is five words with "->" at index 3. One word follows it, and 3 -
        // 0 - 1 = 2 operands match the arity of add.
        if (op == operations().end() || arrow == words.end() || arrow + 2 != words.end() ||
            std::size_t(arrow - words.begin() - 1) != op->second.arity) {
            ADD_FAILURE_AT(path.c_str(), line_no) << "malformed case: " << line;
            continue;
        }
        const Args args(words.begin() + 1, arrow);
        std::string got;
        try {
            // Any exception, including one from a bad operand or number, becomes the got text, so
            // the test continues to the next line.
            got = op->second.run(args);
        } catch (const std::exception& e) {
            got = std::string("exception: ") + e.what();
        }
        // The comparison is of exact text, so the expected word must be the canonical form.
        if (got != *(arrow + 1)) {
            ADD_FAILURE_AT(path.c_str(), line_no)
                << line << "\n  expected " << *(arrow + 1) << "\n  got      " << got;
        }
    }
    EXPECT_GT(cases, 0) << path << " holds no cases";
}

class Dec128Table : public ::testing::TestWithParam<const char*> {};

TEST_P(Dec128Table, EveryCaseHolds) {
    run_table(GetParam());
}

// Each table runs as its own test instance, named by the file name up to the first '.', e.g.
// "text.dectest" becomes "text".
INSTANTIATE_TEST_SUITE_P(Tables, Dec128Table,
                         ::testing::Values("text.dectest", "arithmetic.dectest", "rounding.dectest",
                                           "value.dectest", "transcendental.dectest"),
                         [](const auto& info) {
                             std::string n = info.param;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
}  // namespace kx
