// Detail lines as (label, value) pairs, so that a failed comparison prints them readably.
#pragma once

#include <kx/core/calc_types.hpp>
#include <string>
#include <utility>
#include <vector>

namespace kx::testing {

using DetailPairs = std::vector<std::pair<std::string, std::string>>;

inline DetailPairs detail_pairs(const std::vector<DetailLine>& lines) {
    DetailPairs pairs;
    for (const DetailLine& line : lines) pairs.emplace_back(line.label, line.value);
    return pairs;
}

}  // namespace kx::testing
