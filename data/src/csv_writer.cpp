#include "kx/data/csv_writer.hpp"

#include <kx/text.hpp>

namespace kx {

namespace {

bool is_formula_start(char32_t c) {
    return c == U'=' || c == U'+' || c == U'-' || c == U'@';
}

// Spreadsheets read a cell as a formula when it starts with one of these signs, also after
// leading blanks; a leading TAB, CR or LF is refused as well.
bool needs_formula_guard(std::string_view text) {
    if (text.empty()) return false;
    const char first = text.front();
    if (first == '\t' || first == '\r' || first == '\n') return true;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = next_code_point(text, pos);
        if (!is_unicode_white_space(c)) return is_formula_start(c);
    }
    return false;
}

}  // namespace

std::string csv_cell(std::string_view text) {
    std::string cell = "\"";
    if (needs_formula_guard(text)) cell += '\'';
    for (const char c : text) {
        if (c == '"') cell += '"';
        cell += c;
    }
    cell += '"';
    return cell;
}

std::string csv_row(std::span<const std::string> cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) row += ',';
        row += csv_cell(cells[i]);
    }
    return row;
}

std::string write_csv(std::span<const std::vector<std::string>> rows) {
    std::string csv = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i > 0) csv += '\n';
        csv += csv_row(rows[i]);
    }
    return csv;
}

}  // namespace kx
