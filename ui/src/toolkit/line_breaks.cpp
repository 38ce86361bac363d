#include "kx/ui/toolkit/line_breaks.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "kx/data/limits.hpp"
#include "kx/text.hpp"
#include "kx/ui/toolkit/text.hpp"

namespace kx::tk {
namespace {

// A piece of a paragraph by its byte offsets.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

bool is_no_break_space(char32_t c) {
    return c == U'\u00A0' || c == U'\u2007' || c == U'\u202F';
}

bool is_blank(char32_t c) {
    return !is_no_break_space(c) && is_unicode_white_space(c);
}

bool ends_in_digit(std::string_view word) {
    return !word.empty() && is_ascii_digit(word.back());
}

// A currency symbol or a short unit that a number before it keeps on its line: the word up to a
// no-break space in it (which joins the unit to what follows), without the punctuation that ends
// a clause after it.
bool is_unit(std::string_view word) {
    std::size_t pos = 0;
    while (pos < word.size()) {
        const std::size_t at = pos;
        if (is_no_break_space(next_code_point(word, pos))) {
            word = word.substr(0, at);
            break;
        }
    }
    while (!word.empty() &&
           std::string_view(".,;:!?)").find(word.back()) != std::string_view::npos) {
        word.remove_suffix(1);
    }
    return !word.empty() && std::none_of(word.begin(), word.end(), is_ascii_digit) &&
           count_code_points(word) <= CURRENCY_SYMBOL_MAX_CHARS;
}

// The runs of a paragraph that never break: its words, a number joined with the unit after it.
std::vector<Span> unbreakable_runs(std::string_view paragraph) {
    std::vector<Span> runs;
    std::optional<std::size_t> word_begin;
    const auto close_word = [&](std::size_t end) {
        const Span word{*word_begin, end};
        word_begin.reset();
        if (!runs.empty()) {
            Span& last = runs.back();
            const std::string_view before = paragraph.substr(last.begin, last.end - last.begin);
            const std::string_view after = paragraph.substr(word.begin, word.end - word.begin);
            if (ends_in_digit(before) && is_unit(after)) {
                last.end = word.end;
                return;
            }
        }
        runs.push_back(word);
    };
    std::size_t pos = 0;
    while (pos < paragraph.size()) {
        const std::size_t at = pos;
        const bool blank = is_blank(next_code_point(paragraph, pos));
        if (blank && word_begin) close_word(at);
        if (!blank && !word_begin) word_begin = at;
    }
    if (word_begin) close_word(paragraph.size());
    return runs;
}

// A path's pieces, each up to and with a folder separator: a path wider than a line breaks
// after its folders, so its end, the file name that says what it is about, stays in sight.
std::vector<Span> path_pieces(std::string_view paragraph, Span run) {
    std::vector<Span> pieces;
    std::size_t begin = run.begin;
    for (std::size_t at = run.begin; at < run.end; ++at) {
        if (paragraph[at] != '/' && paragraph[at] != '\\') continue;
        pieces.push_back({begin, at + 1});
        begin = at + 1;
    }
    if (begin < run.end) pieces.push_back({begin, run.end});
    return pieces;
}

std::string_view without_trailing_blanks(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

void break_paragraph(std::string_view paragraph, float width, const TextMeasure& measure,
                     std::vector<WrappedLine>& lines) {
    std::vector<Span> runs = unbreakable_runs(paragraph);
    if (runs.empty()) {
        lines.push_back({paragraph.substr(0, 0), {}});
        return;
    }
    runs.front().begin = 0;
    const auto piece = [&](std::size_t begin, std::size_t end) {
        return paragraph.substr(begin, end - begin);
    };
    std::optional<Span> line;
    // Puts a part of a word on the current line, or starts a line with it when it does not fit
    // there; a part too wide for a line of its own is cut, and whole names the word it cut.
    const auto place = [&](Span part, std::string_view whole) {
        if (line) {
            if (measure(piece(line->begin, part.end)) <= width) {
                line->end = part.end;
                return;
            }
            lines.push_back({piece(line->begin, line->end), {}});
            line.reset();
        }
        const std::string_view alone = piece(part.begin, part.end);
        if (measure(alone) <= width) {
            line = part;
            return;
        }
        const Fit fit = fit_text(alone, width, measure);
        lines.push_back({without_trailing_blanks(alone.substr(0, fit.length)), whole});
    };
    for (const Span& run : runs) {
        const std::string_view word = piece(run.begin, run.end);
        if (measure(word) <= width) {
            place(run, {});
            continue;
        }
        // Wider than a line, the word starts one; a path goes on over as many as it needs.
        if (line) lines.push_back({piece(line->begin, line->end), {}});
        line.reset();
        for (const Span& part : path_pieces(paragraph, run)) place(part, trim_white_space(word));
    }
    if (line) lines.push_back({piece(line->begin, line->end), {}});
}

}  // namespace

std::vector<WrappedLine> break_lines(std::string_view text, float width,
                                     const TextMeasure& measure) {
    std::vector<WrappedLine> lines;
    while (!text.empty()) {
        const std::size_t feed = text.find('\n');
        std::string_view paragraph = text.substr(0, feed);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        break_paragraph(paragraph, width, measure, lines);
        if (feed == std::string_view::npos) break;
        text.remove_prefix(feed + 1);
    }
    return lines;
}

}  // namespace kx::tk
