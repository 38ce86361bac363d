// Reading the tax-base amounts (matrah) out of an e-invoice CSV export whose layout is not fixed:
// the delimiter is voted from the first lines, the tax-base column is found by its header, and
// without one a single amount is picked from each line. Pure functions; any bytes are accepted.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// Amount texts "-?digits(.digits)?", each non-zero, in line order, duplicates kept.
using MatrahList = std::vector<std::string>;

// The tax-base amounts of a whole CSV file. A leading UTF-8 byte-order mark is skipped; lines end
// at LF (a CR right before it goes with it); blank lines are ignored. The delimiter is voted from
// the first five non-empty lines ("|", TAB, ";", "," or none); the first cell among those lines
// whose lower-cased text names the tax base ("matrah", "ara toplam", "mal/hizmet", ... but not
// "kdv") fixes the column, and only the lines after it are read. Without such a header every
// line gives at most one amount (see the picking rule in the source). Never fails: binary or
// invalid UTF-8 input gives whatever amounts it holds, often none. Linear in the input size.
MatrahList extract_matrah_amounts(std::string_view file_bytes);

// The cells of one line. A double quote enters or leaves a quoted part (where the delimiter is
// an ordinary character and "" stands for one quote); quotes are never part of a cell. Each cell
// is trimmed of Unicode white space. Always at least one cell; a trailing delimiter gives a last
// empty cell; an unclosed quote runs to the end of the line. Pass '\0' for "no delimiter".
std::vector<std::string> split_csv_line(std::string_view line, char delimiter);

// One cell as a machine amount "-?digits(.digits)?", or nothing. Only 0-9 , - . are kept.
// With both "," and ".", the one that stands last is the decimal mark and the other is grouping
// ("1.234,56" and "1,234.56" both give 1234.56). A lone "," is a decimal comma. A "." followed by
// exactly three digits after a leading group of one to three digits is a thousands separator
// ("1.500" and "1,500" give 1500, "1.234.567" gives 1234567), except after a lone leading "0"
// ("0.125" and "0,125" give 0.125). Nothing for texts such as "2024-01-05", "1.2.3", "5.", ".5",
// and for an amount of more than MAX_NUMBER_CHARS characters or an integer part beyond 2^96 - 1.
std::optional<std::string> normalize_amount_text(std::string_view cell);

}  // namespace kx
