// The records the program keeps: plain values, owned whole, copied deeply. Nothing here is
// validated in memory; the ranges and choices are applied when a document is read.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kx {

// The thirteen text slots of an InputState, in their fixed order (0 to 12).
enum class InputSlot : std::uint8_t {
    Birinci,
    Ikinci,
    Oran,
    Ek1,
    Ek2,
    Ek3,
    Ek4,
    TevkifatPay,
    TevkifatKod,
    Yil,
    Ay,
    Gun,
    Secim,
};

inline constexpr std::size_t INPUT_SLOT_COUNT = 13;

// One input error of the current frame; never stored.
struct FieldError {
    InputSlot slot = InputSlot::Birinci;
    std::string message;

    friend bool operator==(const FieldError&, const FieldError&) = default;
};

// What the user typed or chose in one mode's form. The slot texts are kept exactly as typed.
struct InputState {
    std::string birinci;
    std::string ikinci;
    std::string oran;
    std::string ek1;
    std::string ek2;
    std::string ek3;
    std::string ek4;
    std::string tevkifat_pay;
    std::string tevkifat_kod;
    std::string yil;
    std::string ay;
    std::string gun;
    std::string secim;
    std::vector<FieldError> field_errors;  // derived each frame, never written to JSON

    friend bool operator==(const InputState&, const InputState&) = default;
};

// The slot field of a record, by slot.
std::string& slot_text(InputState& state, InputSlot slot) noexcept;
const std::string& slot_text(const InputState& state, InputSlot slot) noexcept;

// All slots in their fixed order, for loops over a record.
inline constexpr std::array<InputSlot, INPUT_SLOT_COUNT> ALL_INPUT_SLOTS = {
    InputSlot::Birinci,     InputSlot::Ikinci, InputSlot::Oran, InputSlot::Ek1,
    InputSlot::Ek2,         InputSlot::Ek3,    InputSlot::Ek4,  InputSlot::TevkifatPay,
    InputSlot::TevkifatKod, InputSlot::Yil,    InputSlot::Ay,   InputSlot::Gun,
    InputSlot::Secim,
};

// One saved result. `id` is "h" (main screen) or "w" (widget) and the creation time in
// nanoseconds; `timestamp` is Unix seconds.
struct HistEntry {
    std::string id;
    std::int64_t timestamp = 0;
    std::string mode;
    InputState inputs;
    std::string ana;
    std::string alt;
    std::string detay;

    friend bool operator==(const HistEntry&, const HistEntry&) = default;
};

// One archived VAT period. `id` is "YYYY-MM" of the local date at archiving.
struct DonemKayit {
    std::string id;
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::string satis;
    std::string alis;
    std::string devreden_giris;
    std::string hesaplanan;
    std::string indirilecek;
    std::string net;
    bool odenecek = true;
    std::string kdv_rate;
    std::string cari;  // id of the client card active at archiving, empty when none
    std::int64_t closed_at = 0;

    friend bool operator==(const DonemKayit&, const DonemKayit&) = default;
};

// A client card; `id` is "c" and its creation time in nanoseconds.
struct Cari {
    std::string id;
    std::string name;

    friend bool operator==(const Cari&, const Cari&) = default;
};

// The widget window's stored settings; the defaults are those of a missing data file.
struct WidgetSettings {
    std::string mod = "kdv";
    std::optional<std::pair<float, float>> konum;  // outer position (x, y); none: default place
    float genislik = 340.0F;
    float yukseklik = 300.0F;
    bool aktif = false;
    bool kompakt = false;
    bool ustte = true;

    friend bool operator==(const WidgetSettings&, const WidgetSettings&) = default;
};

// The saved part of the application state. A default-constructed value is the state used
// when no data file can be read (the shell then adds an InputState per mode).
struct PersistedState {
    std::string theme = "dark";
    std::string currency_symbol = "\u20BA";  // ₺
    double font_scale = 1.0;
    std::uint64_t precision = 2;
    bool show_currency_symbol = true;
    bool guncelleme_kontrol = true;
    std::vector<HistEntry> history;  // newest first
    std::vector<DonemKayit> donemler;
    std::vector<Cari> cariler;
    std::string active_cari;
    WidgetSettings widget;
    std::map<std::string, InputState> inputs;  // by mode id

    friend bool operator==(const PersistedState&, const PersistedState&) = default;
};

}  // namespace kx
