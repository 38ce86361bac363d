#include "calc_batch.hpp"

#include <algorithm>
#include <cstddef>
#include "calc_support.hpp"
#include "checked_dec.hpp"
#include <kx/core/number_text.hpp>
#include <kx/text.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

namespace {

enum class BatchRule { AddVat, DeductWithholding, VatLessWithheld };

constexpr std::int32_t min_withheld_tenths = 1;
constexpr std::int32_t max_withheld_tenths = 10;

BatchRule rule_of(std::string_view sub_mode) {
    if (sub_mode == "stopaj") return BatchRule::DeductWithholding;
    if (sub_mode == "tevkifat") return BatchRule::VatLessWithheld;
    return BatchRule::AddVat;
}

// Text pasted from older programs ends its lines with a lone CR, so it counts as a line end
// just like LF and CR LF.
bool is_line_end(char c) {
    return c == '\n' || c == '\r';
}

template <class Visit>
void for_each_line(std::string_view text, Visit&& visit) {
    auto start = text.begin();
    while (true) {
        const auto end = std::find_if(start, text.end(), is_line_end);
        visit(std::string_view(start, end));
        if (end == text.end()) return;
        start = end + 1;
        if (*end == '\r' && start != text.end() && *start == '\n') ++start;
    }
}

// x / 10^places. The quotient is exact, so while it fits in the scale it is only a move of the
// decimal point, much cheaper than a general division on a path that runs for every line of
// every frame.
CheckedDec divide_by_power_of_ten(const CheckedDec& x, unsigned places) {
    if (!x.ok()) return x;
    const Dec128& value = x.value();
    if (auto moved =
            Dec128::from_parts(value.is_negative(), value.magnitude(), value.scale() + places)) {
        return *moved;
    }
    std::int64_t power = 1;
    for (unsigned i = 0; i < places; ++i) power *= 10;
    return x / power;
}

std::size_t count_line_ends(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), is_line_end));
}

// The running state of one request: the per-line detail lines and the sums.
class BatchRun {
public:
    BatchRun(BatchRule rule, std::optional<Dec128> default_rate, std::int32_t withheld_tenths)
        : rule_(rule), default_rate_(rate_of(default_rate)), withheld_tenths_(withheld_tenths) {}

    void reserve(std::size_t lines) { details_.reserve(lines + 4); }

    // Computes one input line, or skips it when it cannot be read. Overflow anywhere spoils the
    // whole run.
    void add_line(std::string_view raw_line) {
        if (!ok_) return;
        const std::string_view line = trim_white_space(raw_line);
        if (line.empty()) return;
        std::size_t split = line.find(';');
        if (split == std::string_view::npos) split = line.find('|');
        const auto amount = try_parse_tr_number(line.substr(0, split));
        if (!amount) return;
        std::optional<Rate> rate;
        if (split != std::string_view::npos) rate = read_line_rate(line.substr(split + 1));
        if (!rate) rate = default_rate_;
        if (!rate || !rate->in_range) return;

        const CheckedDec percent_of_amount =
            round2(divide_by_power_of_ten(CheckedDec(*amount) * rate->value, 2));
        CheckedDec tax = percent_of_amount;
        CheckedDec result = 0;
        switch (rule_) {
            case BatchRule::AddVat:
                result = round2(CheckedDec(*amount) + tax);
                break;
            case BatchRule::DeductWithholding:
                result = round2(CheckedDec(*amount) - tax);
                break;
            case BatchRule::VatLessWithheld:
                tax = round2(divide_by_power_of_ten(percent_of_amount * withheld_tenths_, 1));
                result = round2(CheckedDec(*amount) + percent_of_amount - tax);
                break;
        }
        base_sum_ = base_sum_ + *amount;
        tax_sum_ = tax_sum_ + tax;
        result_sum_ = result_sum_ + result;
        if (!all_ok(tax, result, base_sum_, tax_sum_, result_sum_)) {
            ok_ = false;
            return;
        }
        ++count_;

        std::string label;
        const std::string shown_result = format_tr_number(result.value(), 2);
        label.reserve(line.size() + 5 + shown_result.size());
        label.append(line).append(" → ").append(shown_result);
        details_.push_back({std::move(label), format_plain_number(result.value())});
    }

    std::optional<CalcResult> finish(std::string_view sub_mode) && {
        if (!ok_ || count_ == 0) return std::nullopt;
        const Dec128 base_sum = round_places(base_sum_.value(), 2);
        const Dec128 tax_sum = round_places(tax_sum_.value(), 2);
        const Dec128 result_sum = round_places(result_sum_.value(), 2);
        const std::string count = std::to_string(count_);
        details_.push_back({"Geçerli satır", count});
        details_.push_back(make_detail_line("Toplam matrah", base_sum));
        details_.push_back(make_detail_line("Toplam vergi", tax_sum));
        details_.push_back(make_detail_line("Toplam sonuç", result_sum));
        std::string summary = "Toplu hesap (";
        summary.append(sub_mode).append(") — ").append(count).append(" geçerli satır • Toplam ");
        summary += format_tr_number(result_sum, 2);
        return build_calc_result(result_sum, tax_sum, std::move(details_), std::move(summary));
    }

private:
    // A readable rate and whether a line may use it: a rate outside 0..100 skips the line.
    struct Rate {
        Dec128 value;
        bool in_range = false;
    };

    static std::optional<Rate> rate_of(const std::optional<Dec128>& value) {
        if (!value) return std::nullopt;
        return Rate{*value, !(*value < Dec128{} || *value > Dec128::from_int(100))};
    }

    // Imported lines mostly repeat one rate text, so the last one read is kept for the next line.
    std::optional<Rate> read_line_rate(std::string_view text) {
        if (text != last_rate_text_) {
            last_rate_text_ = text;
            last_rate_ = rate_of(try_parse_tr_number(text));
        }
        return last_rate_;
    }

    BatchRule rule_;
    std::optional<Rate> default_rate_;
    std::int32_t withheld_tenths_;
    bool ok_ = true;
    std::size_t count_ = 0;
    CheckedDec base_sum_ = 0, tax_sum_ = 0, result_sum_ = 0;
    std::vector<DetailLine> details_;
    // The empty text reads as nothing, so the two start out matching.
    std::string_view last_rate_text_;
    std::optional<Rate> last_rate_;
};

}  // namespace

std::optional<CalcResult> compute_batch(const CalcRequest& request) {
    const std::string_view trimmed_kod = trim_white_space(request.kod);
    const std::string sub_mode = trimmed_kod.empty() ? "kdv" : to_lower_ascii(trimmed_kod);
    const BatchRule rule = rule_of(sub_mode);
    if (rule == BatchRule::VatLessWithheld && (request.tevkifat_pay < min_withheld_tenths ||
                                               request.tevkifat_pay > max_withheld_tenths)) {
        return std::nullopt;
    }

    BatchRun run(rule, try_parse_tr_number(request.oran), request.tevkifat_pay);
    if (!request.ekler.empty()) {
        run.reserve(request.ekler.size());
        for (const std::string& line : request.ekler) run.add_line(line);
    } else {
        run.reserve(count_line_ends(request.birinci) + 1);
        for_each_line(request.birinci, [&run](std::string_view line) { run.add_line(line); });
    }
    return std::move(run).finish(sub_mode);
}

}  // namespace kx
