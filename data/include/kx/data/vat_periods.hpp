// The VAT of one period from the amounts typed in the period mode, and the archive of periods
// grouped by year with totals. Pure functions; amounts are exact decimals written as plain text.
#pragma once

#include <cstdint>
#include <kx/data/records.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

// The VAT of one period; texts in plain form with at most 2 decimals.
struct DonemHesabi {
    std::string hesaplanan;   // output VAT
    std::string indirilecek;  // deductible input VAT
    std::string net;          // hesaplanan - indirilecek - carry-over; negative when carried
    bool odenecek = true;     // net >= 0 (payable); false when carried forward

    friend bool operator==(const DonemHesabi&, const DonemHesabi&) = default;
};

// Totals of a list of periods, plain texts, not rounded.
struct DonemToplami {
    std::string hesaplanan;
    std::string indirilecek;
    std::string net;
    std::string odenecek;  // sum of the nets (with sign) of periods flagged payable
    std::string devreden;  // sum of the absolute nets of periods flagged carried forward
    std::uint64_t count = 0;

    friend bool operator==(const DonemToplami&, const DonemToplami&) = default;
};

// One year of the archive.
struct DonemGrubu {
    std::vector<DonemKayit> periods;  // copies, by id descending (byte-wise, stable)
    std::int32_t year = 0;
    DonemToplami totals;  // sum_donemler of periods

    friend bool operator==(const DonemGrubu&, const DonemGrubu&) = default;
};

using DonemArsivi = std::vector<DonemGrubu>;

// Each text is read with parse_decimal_lenient. hesaplanan = satis * rate / 100 and
// indirilecek = alis * rate / 100, each rounded to 2 places (midpoint away from zero);
// net = hesaplanan - indirilecek - devreden, rounded the same way (the carry-over itself is not
// rounded first); odenecek = net >= 0. The rate is used as given (zero, negative, above 100).
// One unreadable base counts as 0, an unreadable carry-over (also an empty one) as 0.
// Nothing when neither base reads, when the rate does not read, or when a product or difference
// leaves the decimal range.
std::optional<DonemHesabi> compute_donem_kdv(std::string_view satis, std::string_view alis,
                                             std::string_view devreden, std::string_view rate);

// The exact sums of the periods' hesaplanan, indirilecek and net (an unreadable text counts
// as 0); a period's net also goes, with its sign, to odenecek when its flag is set, and as an
// absolute amount to devreden when it is not (the flag decides, not the sign). An empty list
// gives "0" five times and count 0.
// A sum that leaves the decimal range (only reachable with stored amounts near 7.9e28) stops
// at the largest magnitude the decimal type holds (79228162514264337593543950335) with the sign
// of the overflow, and later periods no longer change it; the other sums go on normally.
DonemToplami sum_donemler(const std::vector<DonemKayit>& periods);

// Copies of the periods grouped by their `year` field (not by id), years descending, no empty
// group; inside a group the periods are sorted stably by id descending, byte by byte (a prefix
// is the smaller, so it comes later); each group's totals are sum_donemler of its periods.
DonemArsivi group_donemler_by_year(const std::vector<DonemKayit>& periods);

}  // namespace kx
