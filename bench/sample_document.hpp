// A full-size saved state for the document and save benchmarks: the history, period and client
// lists at their caps and an input record for each of twenty modes.
#pragma once

#include <cstdio>
#include <kx/data.hpp>
#include <string>

namespace kx::bench {

// Each text field of a mode's input gets a value. Only birinci depends on n, so records differ: n
// = 3 gives "1003.234,56". ek1 holds three lines.
inline InputState sample_inputs(int n) {
    InputState inputs;
    inputs.birinci = std::to_string(1000 + n) + ".234,56";
    inputs.ikinci = "18";
    inputs.oran = "20";
    inputs.ek1 = "100\n250,75\n3.000";
    inputs.tevkifat_pay = "5";
    inputs.tevkifat_kod = "601";
    inputs.yil = "2025";
    inputs.ay = "12";
    inputs.gun = "30";
    inputs.secim = "dahil";
    return inputs;
}

inline PersistedState full_sample_state() {
    PersistedState state;
    state.active_cari = "c1700000000000000499";
    // Seconds fall as i rises, from 1700100000 at i = 0 to 1700001000 at i = 99, so the list runs
    // newest first.
    for (int i = 0; i < 100; ++i) {
        const std::int64_t seconds = 1700000000 + 1000LL * (100 - i);
        state.history.push_back({"h" + std::to_string(seconds) + "000000000", seconds, "kdv",
                                 sample_inputs(i), std::to_string(i) + "246.91", "1481.47",
                                 "KDV: 246,91 • Toplam: 1.481,47 (Türk lirası, %20 oranında)"});
    }
    // Periods count back month by month from 2025-12: i = 13 gives year 2024, month 11, id
    // "2024-11".
    for (int i = 0; i < 240; ++i) {
        const int year = 2025 - i / 12;
        const int month = 12 - i % 12;
        char id[16];
        // "%04d-%02d" writes seven characters here, well within the 16-byte buffer.
        std::snprintf(id, sizeof id, "%04d-%02d", year, month);
        state.donemler.push_back({id, year, month, "125000.5", "48000", "1500", "25000.1", "9600",
                                  "13900.1", true, "20", "c1700000000000000001",
                                  1700000000 + 86400LL * i});
    }
    // Ids run from c1700000000000000100 to c1700000000000000599, so active_cari matches the card
    // at i = 399.
    for (int i = 0; i < 500; ++i) {
        state.cariler.push_back({"c1700000000000000" + std::to_string(100 + i),
                                 "Müşteri Şirketi " + std::to_string(i)});
    }
    for (int i = 0; i < 20; ++i) {
        state.inputs.emplace("mod" + std::to_string(10 + i), sample_inputs(i));
    }
    state.widget.konum = std::pair{120.0F, 80.0F};
    return state;
}

}  // namespace kx::bench
