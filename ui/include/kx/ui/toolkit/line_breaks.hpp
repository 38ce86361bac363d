// Where a wrapped text breaks its lines. A pure function of the text, the width and a measure
// of text width, without the toolkit, so that every wrapped text of the program (and its tests)
// follows the same rule.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

namespace kx::tk {

// One line of a wrapped text: a piece of the text and, when the piece was cut because it did
// not fit a line of its own, the whole word it belongs to (with its unit). Such a line is drawn
// with "…" after it, and the rest of the piece is not shown.
struct WrappedLine {
    std::string_view text;
    std::string_view cut_word;  // empty: the line is whole

    bool cut() const { return !cut_word.empty(); }
};

// The width of a piece of text in points.
using TextMeasure = std::function<float(std::string_view)>;

// Breaks the text into lines no wider than width. A line feed always ends a line (a line feed
// at the very end adds no empty line); otherwise a line breaks only at a blank, never inside a
// word: not at a no-break space (U+00A0, U+2007, U+202F), which is no blank, and not at the
// blanks between a number (a word ending in a digit) and a unit after it, a word (up to a
// no-break space in it, and clause punctuation at its end aside) without digits and no longer
// than the longest currency symbol, so "1.234,50 ₺" or "45 gün" stays on one line. The blanks
// where a line breaks belong to neither line; the blanks that start a paragraph stay with its
// first word. A word (with its unit) wider than the width starts a line and is cut to what fits
// beside the ellipsis; but a path (a word with "/" or "\" in it) goes on over as many lines as
// it needs, breaking after those separators, and only a piece between them wider than the width
// is cut. Never fails; an empty text has no lines.
std::vector<WrappedLine> break_lines(std::string_view text, float width,
                                     const TextMeasure& measure);

}  // namespace kx::tk
