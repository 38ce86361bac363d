// Runs the calculators' worked cases in data/worked_cases.calctest through compute_mode. A line
// is "<mode> <field>=<value>... -> <expected>=<value>..." or "<mode> <field>=<value>... -> none"
// for a request that gives no result; a word starting with "#" starts a comment. A value that holds
// white space, or none, stands between double quotes (it cannot hold a quote itself).
//   Request fields: birinci ikinci oran kod ek tevkifat_pay yil ay gun; every "ek" adds one
//   line to ekler, in order.
//   Expected fields: ana alt summary, dN (the value of detail line N, from 0) and lN (its
//   label). Fields left out are not checked.
#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <kx/core/compute_mode.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kx {
namespace {

using Field = std::pair<std::string, std::string>;

struct WorkedCase {
    std::string mode;
    std::vector<Field> request{};
    std::vector<Field> expected{};  // empty: no result
};

// The words of a line: "->", or one field "name=value" with its value unquoted. Nothing when a
// quote is left open.
std::optional<std::vector<Field>> split_words(std::string_view line) {
    std::vector<Field> words;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
        if (pos == line.size() || line[pos] == '#') return words;
        const std::size_t equals = line.find('=', pos);
        const std::size_t space = line.find_first_of(" \t", pos);
        if (equals >= space) {  // a bare word: the mode or the arrow
            words.emplace_back(std::string(line.substr(pos, space - pos)), "");
            pos = std::min(space, line.size());
            continue;
        }
        std::string name(line.substr(pos, equals - pos));
        pos = equals + 1;
        if (pos < line.size() && line[pos] == '"') {
            const std::size_t close = line.find('"', pos + 1);
            if (close == std::string_view::npos) return std::nullopt;
            words.emplace_back(std::move(name), std::string(line.substr(pos + 1, close - pos - 1)));
            pos = close + 1;
        } else {
            const std::size_t end = std::min(line.find_first_of(" \t", pos), line.size());
            words.emplace_back(std::move(name), std::string(line.substr(pos, end - pos)));
            pos = end;
        }
    }
}

std::optional<WorkedCase> parse_case(std::string_view line) {
    auto words = split_words(line);
    if (!words || words->size() < 2 || !words->front().second.empty()) return std::nullopt;
    WorkedCase worked{.mode = words->front().first};
    bool after_arrow = false;
    for (auto word = words->begin() + 1; word != words->end(); ++word) {
        if (word->first == "->" && word->second.empty() && !after_arrow) {
            after_arrow = true;
        } else if (after_arrow && word->first == "none" && words->end() - word == 1) {
            return worked.expected.empty() ? std::optional(worked) : std::nullopt;
        } else {
            (after_arrow ? worked.expected : worked.request).push_back(std::move(*word));
        }
    }
    if (!after_arrow || worked.expected.empty()) return std::nullopt;
    return worked;
}

bool read_int(const std::string& text, std::int32_t& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

std::optional<CalcRequest> build_request(const std::vector<Field>& fields) {
    CalcRequest request;
    for (const auto& [name, value] : fields) {
        if (name == "birinci") {
            request.birinci = value;
        } else if (name == "ikinci") {
            request.ikinci = value;
        } else if (name == "oran") {
            request.oran = value;
        } else if (name == "kod") {
            request.kod = value;
        } else if (name == "ek") {
            request.ekler.push_back(value);
        } else if (!(name == "tevkifat_pay" && read_int(value, request.tevkifat_pay)) &&
                   !(name == "yil" && read_int(value, request.yil)) &&
                   !(name == "ay" && read_int(value, request.ay)) &&
                   !(name == "gun" && read_int(value, request.gun))) {
            return std::nullopt;
        }
    }
    return request;
}

// The result's text for an expected field name; nothing for an unknown name, "(no line)" for a
// detail line the result does not have.
std::optional<std::string> actual_field(const CalcResult& result, const std::string& name) {
    if (name == "ana") return result.ana;
    if (name == "alt") return result.alt;
    if (name == "summary") return result.summary;
    std::int32_t index = 0;
    if (name.size() < 2 || (name[0] != 'd' && name[0] != 'l') || !read_int(name.substr(1), index) ||
        index < 0) {
        return std::nullopt;
    }
    if (static_cast<std::size_t>(index) >= result.details.size()) return "(no line)";
    const DetailLine& detail = result.details[static_cast<std::size_t>(index)];
    return name[0] == 'd' ? detail.value : detail.label;
}

void check_case(const WorkedCase& worked, const char* path, int line_no) {
    const auto request = build_request(worked.request);
    if (!request) {
        ADD_FAILURE_AT(path, line_no) << "unknown request field";
        return;
    }
    const auto result = compute_mode(worked.mode, *request);
    if (worked.expected.empty()) {
        if (result) ADD_FAILURE_AT(path, line_no) << "expected no result, got ana " << result->ana;
        return;
    }
    if (!result) {
        ADD_FAILURE_AT(path, line_no) << "expected a result, got none";
        return;
    }
    for (const auto& [name, want] : worked.expected) {
        const auto got = actual_field(*result, name);
        if (!got) {
            ADD_FAILURE_AT(path, line_no) << "unknown expected field " << name;
        } else if (*got != want) {
            ADD_FAILURE_AT(path, line_no)
                << name << "\n  expected " << want << "\n  got      " << *got;
        }
    }
}

TEST(WorkedCases, EveryCaseHolds) {
    const std::string path = std::string(KX_TEST_DATA_DIR) + "/worked_cases.calctest";
    std::ifstream file(path);
    ASSERT_TRUE(file) << "cannot open " << path;
    std::string line;
    int line_no = 0;
    bool any = false;
    while (std::getline(file, line)) {
        ++line_no;
        const auto words = split_words(line);
        if (words && words->empty()) continue;
        any = true;
        const auto worked = parse_case(line);
        if (!worked) {
            ADD_FAILURE_AT(path.c_str(), line_no) << "malformed case: " << line;
            continue;
        }
        check_case(*worked, path.c_str(), line_no);
    }
    EXPECT_TRUE(any) << path << " holds no cases";
}

}  // namespace
}  // namespace kx
