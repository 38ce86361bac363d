/*
 * Converts DonemKayit period records to and from JSON. Reading first tries a strict form. There,
 * one field-by-field routine takes its values through a getter that looks members up by name for
 * objects or by position for arrays. When that fails on an object, a lenient form fills in
 * defaults and accepts three alias names. Writing produces the object form under the strict names
 * with the strict types.
 */
#include "period_record_json.hpp"

#include <array>

#include "json_access.hpp"
#include "kx/data/json_keys.hpp"

namespace kx {

using nlohmann::json;
namespace ja = json_access;

namespace {

// The positional form must have exactly this many elements.
constexpr std::size_t PERIOD_FIELD_COUNT = 13;

// The strict form reads the fields in declaration order from a getter that yields the JSON value
// of field i (by name for an object, by position for an array) or null when it is missing.
template <class FieldAt>
std::optional<DonemKayit> read_strict(FieldAt field_at) {
    // ok collects failures from the text and integer helpers, so every field is still visited and
    // the outcome is decided once at the end; a partly filled period is discarded.
    DonemKayit period;
    bool ok = true;
    // index is shared by all reads and advanced by each, so the calls below must stay in
    // FIELD_KEYS order. odenecek, for example, is the tenth read, index 9, which matches
    // key::ODENECEK at position 9.
    std::size_t index = 0;
    const auto text = [&](std::string& out) {
        const std::string* value = ja::string_of(field_at(index++));
        if (value == nullptr)
            ok = false;
        else
            out = *value;
    };
    const auto int32 = [&](std::int32_t& out) {
        const auto value = ja::integer_i32(field_at(index++));
        if (!value)
            ok = false;
        else
            out = *value;
    };
    text(period.id);
    int32(period.year);
    int32(period.month);
    text(period.satis);
    text(period.alis);
    text(period.devreden_giris);
    text(period.hesaplanan);
    text(period.indirilecek);
    text(period.net);
    // odenecek and closed_at use their own typed getters rather than the helpers but still consume
    // the next index.
    const auto odenecek = ja::bool_of(field_at(index++));
    text(period.kdv_rate);
    text(period.cari);
    const auto closed_at = ja::integer_i64(field_at(index++));
    if (!ok || !odenecek || !closed_at) return std::nullopt;
    period.odenecek = *odenecek;
    period.closed_at = *closed_at;
    return period;
}

// Member names in field order, indexed by the object getter; this order must match the read
// sequence in read_strict.
constexpr std::array<std::string_view, PERIOD_FIELD_COUNT> FIELD_KEYS = {
    key::ID,        key::YEAR,           key::MONTH,      key::SATIS,
    key::ALIS,      key::DEVREDEN_GIRIS, key::HESAPLANAN, key::INDIRILECEK,
    key::NET,       key::ODENECEK,       key::KDV_RATE,   key::CARI,
    key::CLOSED_AT,
};

// A name missing from an object gives null from find_member for that field, which fails it.
std::optional<DonemKayit> read_strict(const json& value) {
    if (value.is_object()) {
        return read_strict([&](std::size_t i) { return ja::find_member(value, FIELD_KEYS[i]); });
    }
    if (value.is_array() && value.size() == PERIOD_FIELD_COUNT) {
        return read_strict([&](std::size_t i) { return &value[i]; });
    }
    return std::nullopt;
}

// A missing or non-string member takes the fallback text.
std::string text_or(const json* member, std::string_view fallback) {
    const std::string* text = ja::string_of(member);
    return text != nullptr ? *text : std::string(fallback);
}

// Older writers used camel case for three members and left out what they did not know.
std::optional<DonemKayit> read_lenient(const json& object) {
    // Only id, year and month are required here; every other member falls back.
    const std::string* id = ja::string_of(ja::find_member(object, key::ID));
    // Years and months arrive here already limited by the document filter; a wider value given
    // directly is refused rather than wrapped.
    const auto year = ja::integer_i32(ja::find_member(object, key::YEAR));
    const auto month = ja::integer_i32(ja::find_member(object, key::MONTH));
    if (id == nullptr || !year || !month) return std::nullopt;

    DonemKayit period;
    period.id = *id;
    period.year = *year;
    period.month = *month;
    period.satis = text_or(ja::find_member(object, key::SATIS), "0");
    period.alis = text_or(ja::find_member(object, key::ALIS), "0");
    // first_present prefers the snake-case name. When that member is present but not a string,
    // text_or gives the fallback and the alias is not consulted.
    period.devreden_giris =
        text_or(ja::first_present(object, key::DEVREDEN_GIRIS, key::DEVREDEN_GIRIS_ALIAS), "0");
    period.hesaplanan = text_or(ja::find_member(object, key::HESAPLANAN), "0");
    period.indirilecek = text_or(ja::find_member(object, key::INDIRILECEK), "0");
    period.net = text_or(ja::find_member(object, key::NET), "0");
    // odenecek defaults to true when it is missing or not a boolean.
    period.odenecek = ja::bool_of(ja::find_member(object, key::ODENECEK)).value_or(true);
    period.kdv_rate = text_or(ja::first_present(object, key::KDV_RATE, key::KDV_RATE_ALIAS), "20");
    period.cari = text_or(ja::find_member(object, key::CARI), "");
    // closed_at defaults to 0 under the same rule: the snake-case name wins if present, even when
    // unreadable.
    period.closed_at =
        ja::integer_i64(ja::first_present(object, key::CLOSED_AT, key::CLOSED_AT_ALIAS))
            .value_or(0);
    return period;
}

}  // namespace

json donem_kayit_to_json(const DonemKayit& period) {
    json object = json::object();
    object[key::ID] = period.id;
    object[key::YEAR] = period.year;
    object[key::MONTH] = period.month;
    object[key::SATIS] = period.satis;
    object[key::ALIS] = period.alis;
    object[key::DEVREDEN_GIRIS] = period.devreden_giris;
    object[key::HESAPLANAN] = period.hesaplanan;
    object[key::INDIRILECEK] = period.indirilecek;
    object[key::NET] = period.net;
    object[key::ODENECEK] = period.odenecek;
    object[key::KDV_RATE] = period.kdv_rate;
    object[key::CARI] = period.cari;
    object[key::CLOSED_AT] = period.closed_at;
    return object;
}

std::optional<DonemKayit> donem_kayit_from_json(const json& value) {
    if (auto strict = read_strict(value)) return strict;
    // Arrays that fail the strict form are refused; only objects get the lenient retry.
    if (value.is_object()) return read_lenient(value);
    return std::nullopt;
}

}  // namespace kx
