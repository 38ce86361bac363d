#include "kx/data/einvoice_import.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <kx/numarq.hpp>
#include <kx/text.hpp>
#include <span>

namespace kx {
namespace {

constexpr std::size_t kSampleLines = 5;
constexpr char kNoDelimiter = '\0';

// The lines that are not blank, in file order; a CR before the LF goes with the line end.
std::vector<std::string_view> non_empty_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
        if (!trim_white_space(line).empty()) lines.push_back(line);
    }
    return lines;
}

// Splits lines into cells; one splitter serves a whole file so that the cell texts keep their
// buffers from line to line instead of allocating them for every line again.
class CsvSplitter {
public:
    const std::vector<std::string>& split(std::string_view line, char delimiter) {
        count_ = 0;
        cell_.clear();
        bool quoted = false;
        std::size_t pos = 0;
        while (pos < line.size()) {
            // Copy the run of ordinary bytes at once; in a quoted part the delimiter is one.
            const std::size_t stop = next_special(line, pos, quoted ? '"' : delimiter);
            cell_.append(line.substr(pos, stop - pos));
            if (stop == line.size()) break;
            pos = stop + 1;
            if (line[stop] != '"') {
                end_cell();  // the delimiter outside a quoted part
            } else if (!quoted) {
                quoted = true;
            } else if (pos < line.size() && line[pos] == '"') {
                cell_.push_back('"');
                ++pos;
            } else {
                quoted = false;
            }
        }
        end_cell();
        cells_.resize(count_);
        return cells_;
    }

private:
    // The position of the next double quote or stop byte from pos, or the end of the line.
    static std::size_t next_special(std::string_view line, std::size_t pos, char stop) {
        while (pos < line.size() && line[pos] != '"' && line[pos] != stop) ++pos;
        return pos;
    }

    void end_cell() {
        const std::string_view trimmed = trim_white_space(cell_);
        if (count_ < cells_.size()) {
            cells_[count_].assign(trimmed);
        } else {
            cells_.emplace_back(trimmed);
        }
        ++count_;
        cell_.clear();
    }

    std::vector<std::string> cells_;
    std::size_t count_ = 0;
    std::string cell_;
};

// Exports differ by country settings and tools, so the delimiter is voted over the sample.
// A lone comma per line is a decimal comma rather than a delimiter.
char vote_delimiter(std::span<const std::string_view> sample) {
    std::size_t semicolons = 0, commas = 0, tabs = 0, bars = 0;
    bool several_commas_in_a_line = false;
    for (const std::string_view line : sample) {
        const auto line_commas = static_cast<std::size_t>(std::ranges::count(line, ','));
        several_commas_in_a_line = several_commas_in_a_line || line_commas >= 2;
        commas += line_commas;
        semicolons += static_cast<std::size_t>(std::ranges::count(line, ';'));
        tabs += static_cast<std::size_t>(std::ranges::count(line, '\t'));
        bars += static_cast<std::size_t>(std::ranges::count(line, '|'));
    }
    if (semicolons == 0 && tabs == 0 && bars == 0 && !several_commas_in_a_line) {
        return kNoDelimiter;
    }
    if (bars > semicolons && bars > commas && bars > tabs) return '|';
    if (tabs > semicolons && tabs > commas) return '\t';
    if (semicolons >= commas && semicolons != 0) return ';';
    return ',';
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Default lower-casing, not the Turkish one, so that matching does not depend on a locale:
// "MAL/HİZMET" lowers to "mal/hi̇zmet" (i and a combining dot) and is not taken for a header.
bool is_tax_base_header(std::string_view cell) {
    const std::string lower = to_lower_unicode(cell);
    if (contains(lower, "kdv")) return false;
    if (contains(lower, "matrah") || contains(lower, "ara toplam")) return true;
    const std::string squeezed = remove_white_space(lower);
    constexpr std::array<std::string_view, 4> kSqueezedNames = {"aratoplam", "mal/hizmet",
                                                                "malvehizmet", "malhizmet"};
    return std::ranges::any_of(kSqueezedNames,
                               [&](std::string_view name) { return contains(squeezed, name); });
}

struct HeaderCell {
    std::size_t line;
    std::size_t column;
};

std::optional<HeaderCell> find_header(std::span<const std::string_view> sample, char delimiter) {
    for (std::size_t line = 0; line < sample.size(); ++line) {
        const std::vector<std::string> cells = split_csv_line(sample[line], delimiter);
        const auto found = std::ranges::find_if(cells, is_tax_base_header);
        if (found != cells.end()) {
            return HeaderCell{line, static_cast<std::size_t>(found - cells.begin())};
        }
    }
    return std::nullopt;
}

// A machine amount as a double: the amounts are short enough to stay inside the double range,
// and their comparison with 100 needs no more precision.
double read_double(std::string_view amount) {
    double value = 0.0;
    (void)std::from_chars(amount.data(), amount.data() + amount.size(), value);
    return value;
}

// Zero as the engine reads it: digits beyond its scale round away, so an amount such as
// 0.(34 zeros)22 is zero there although a double still sees it.
bool reads_as_zero(std::string_view amount) {
    const auto value = parse_number_text(amount, SeparatorMode::DotDecimal);
    return !value || value->is_zero();
}

std::size_t digit_count(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, is_ascii_digit));
}

// The longest amount by digits; the first of equals.
const std::string& most_digits(const std::vector<std::string>& candidates) {
    return *std::ranges::max_element(candidates, std::less<>{},
                                     [](const std::string& amount) { return digit_count(amount); });
}

// Without a header a line holds an invoice number, dates, rates and amounts side by side; a
// value above 100 is taken for an amount, and with only small values a zero means the line
// is not an invoice line at all.
std::optional<std::string> pick_amount(const std::vector<std::string>& cells) {
    if (cells.size() == 1) return normalize_amount_text(cells.front());
    std::vector<std::string> candidates;
    for (const std::string& cell : cells) {
        if (auto amount = normalize_amount_text(cell)) candidates.push_back(std::move(*amount));
    }
    if (candidates.empty()) return std::nullopt;
    if (candidates.size() == 1) return std::move(candidates.front());
    const bool has_large = std::ranges::any_of(
        candidates, [](const std::string& amount) { return std::abs(read_double(amount)) > 100; });
    if (!has_large && std::ranges::any_of(candidates, reads_as_zero)) return std::nullopt;
    return most_digits(candidates);
}

}  // namespace

std::vector<std::string> split_csv_line(std::string_view line, char delimiter) {
    CsvSplitter splitter;
    return splitter.split(line, delimiter);
}

MatrahList extract_matrah_amounts(std::string_view file_bytes) {
    std::string_view text = file_bytes;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::vector<std::string_view> lines = non_empty_lines(text);
    const std::span<const std::string_view> sample(lines.data(),
                                                   std::min(lines.size(), kSampleLines));
    const char delimiter = vote_delimiter(sample);
    const std::optional<HeaderCell> header = find_header(sample, delimiter);

    MatrahList amounts;
    CsvSplitter splitter;
    const std::size_t first_data_line = header ? header->line + 1 : 0;
    for (std::size_t i = first_data_line; i < lines.size(); ++i) {
        const std::vector<std::string>& cells = splitter.split(lines[i], delimiter);
        std::optional<std::string> amount;
        if (header) {
            amount = header->column < cells.size() ? normalize_amount_text(cells[header->column])
                                                   : std::nullopt;
        } else {
            amount = pick_amount(cells);
        }
        if (amount && !reads_as_zero(*amount)) amounts.push_back(std::move(*amount));
    }
    return amounts;
}

}  // namespace kx
