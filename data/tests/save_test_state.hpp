// A small state that survives a save and a load unchanged, for the data-file tests; `marker`
// makes states of one test tell apart and `cards` makes their files differ in length.
#pragma once

#include <string>

#include "kx/data/records.hpp"

namespace kx::testing {

inline PersistedState save_test_state(int marker, int cards = 1) {
    PersistedState state;
    state.theme = "light";
    state.precision = 4;
    InputState kdv;
    kdv.birinci = std::to_string(marker);
    kdv.oran = "20";
    state.inputs["kdv"] = kdv;
    state.history.push_back(HistEntry{"h1700000000000000000", 1700000000, "kdv", kdv, "240", "1440",
                                      "1.200,00 ₺ + KDV"});
    for (int i = 0; i < cards; ++i) {
        state.cariler.push_back(
            Cari{"c" + std::to_string(1000 + i), "Müşteri " + std::to_string(i)});
    }
    return state;
}

}  // namespace kx::testing
