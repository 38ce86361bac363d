// CSV text for spreadsheets: UTF-8 with a byte-order mark, every cell quoted, and a guard that
// keeps a cell from being read as a formula.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// The cell between double quotes with inner quotes doubled. An apostrophe goes in front when
// the text starts with = + - @ TAB CR or LF, or its first character that is not Unicode white
// space is = + - or @ ("  =1" -> "'  =1", "-150.5" -> "'-150.5"). Never fails.
std::string csv_cell(std::string_view text);

// The cells through csv_cell, joined by commas, without a line break; no cells give "".
std::string csv_row(std::span<const std::string> cells);

// The byte-order mark EF BB BF, then the rows through csv_row separated by one LF, with no line
// break after the last row. Rows are not padded to one length. No rows give the mark alone.
std::string write_csv(std::span<const std::vector<std::string>> rows);

}  // namespace kx
