/*
 * Reads the core of a saved document (settings, theme, active client and the three lists) out of a
 * parsed JSON value, and writes such a core back as a document. view_backup checks that the value
 * is recognised, reads each setting with a fallback, keeps the list items that pass their filter
 * and then applies the caps, all as pointers into the document. read_backup copies those items
 * out, so its result no longer depends on the document. Every reading step ORs into one shared
 * lost flag whenever something the file held is not kept, so the caller can tell whether saving
 * the state would drop data.
 */
#include "backup_document.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "backup_core_view.hpp"
#include "backup_list_order.hpp"
#include "json_access.hpp"
#include "kx/data/decimal_text.hpp"
#include "kx/data/json_keys.hpp"
#include "kx/text.hpp"

namespace kx {

using nlohmann::json;
namespace ja = json_access;

namespace {

constexpr std::string_view THEME_DARK = "dark";
constexpr std::string_view THEME_LIGHT = "light";
constexpr std::string_view THEME_SYSTEM = "system";

constexpr double FONT_SCALE_FALLBACK = 1.0;
constexpr std::uint64_t PRECISION_FALLBACK = 2;

// Inclusive bounds for a period item's "year" and "month", compared as doubles because JSON
// numbers are read as doubles.
constexpr double YEAR_MIN = 1900.0;
constexpr double YEAR_MAX = 2200.0;
constexpr double MONTH_MIN = 1.0;
constexpr double MONTH_MAX = 12.0;

bool is_array_member(const json& value, std::string_view name) {
    const json* member = ja::find_member(value, name);
    return member != nullptr && member->is_array();
}

// A value counts as a document when it is an object with at least one of the three lists as an
// array, or when its "uygulama" string equals APP_TAG; any one of these is enough.
bool is_recognised(const json& value) {
    if (!value.is_object()) return false;
    const std::string* tag = ja::string_of(ja::find_member(value, key::UYGULAMA));
    return is_array_member(value, key::HISTORY) || is_array_member(value, key::DONEMLER) ||
           is_array_member(value, key::CARILER) || (tag != nullptr && *tag == APP_TAG);
}

// ---- settings -------------------------------------------------------------------------------

bool read_show_currency_symbol(const json* settings, bool& lost) {
    // Without a usable settings object the default is true; the caller has already reported a
    // settings member that is not an object.
    if (settings == nullptr) return true;
    const json* member =
        ja::first_present(*settings, key::SHOW_CURRENCY_SYMBOL, key::SHOW_CURRENCY_SYMBOL_ALIAS);
    const auto value = ja::bool_of(member);
    lost = lost || ja::is_unread(member, value.has_value());
    return value.value_or(true);
}

std::optional<std::uint64_t> valid_precision(const json* member) {
    const auto value = ja::number_of(member);
    if (!value) return std::nullopt;
    for (const std::uint64_t places : PRECISION_CHOICES) {
        // The comparison is on doubles, so 2 and 2.0 both give 2 places, while 3 or 2.5 match no
        // choice and fall back to 2.
        if (*value == static_cast<double>(places)) return places;
    }
    return std::nullopt;
}

std::uint64_t read_precision(const json* settings, bool& lost) {
    if (settings == nullptr) return PRECISION_FALLBACK;
    const json* member = ja::find_member(*settings, key::PRECISION);
    const auto places = valid_precision(member);
    lost = lost || ja::is_unread(member, places.has_value());
    return places.value_or(PRECISION_FALLBACK);
}

double read_font_scale(const json* settings, bool& lost) {
    if (settings == nullptr) return FONT_SCALE_FALLBACK;
    const json* member = ja::first_present(*settings, key::FONT_SCALE, key::FONT_SCALE_ALIAS);
    const auto value = ja::number_of(member);
    // Both bounds are inclusive. A NaN fails both comparisons, so it takes the fallback too.
    const bool valid = value && *value >= FONT_SCALE_MIN && *value <= FONT_SCALE_MAX;
    lost = lost || ja::is_unread(member, valid);
    return valid ? *value : FONT_SCALE_FALLBACK;
}

bool is_known_theme(const std::string& text) {
    return text == THEME_LIGHT || text == THEME_DARK || text == THEME_SYSTEM;
}

// The top-level theme wins whenever it is a string; older files kept it inside "settings".
std::string read_theme(const json& document, const json* settings, bool& lost) {
    const json* member = ja::find_member(document, key::THEME);
    // The settings theme is consulted only when the top-level one is not a string. With a
    // top-level "blue" and a settings "light", member stays at "blue", known is false, and the
    // result is "dark" with lost set.
    if (ja::string_of(member) == nullptr && settings != nullptr) {
        const json* inner = ja::find_member(*settings, key::THEME);
        if (ja::string_of(inner) != nullptr) member = inner;
    }
    const std::string* text = ja::string_of(member);
    const bool known = text != nullptr && is_known_theme(*text);
    lost = lost || ja::is_unread(member, known);
    return known ? *text : std::string(THEME_DARK);
}

std::string read_active_cari(const json& document, bool& lost) {
    const json* member = ja::first_present(document, key::ACTIVE_CARI, key::ACTIVE_CARI_ALIAS);
    const std::string* text = ja::string_of(member);
    lost = lost || ja::is_unread(member, text != nullptr);
    return text != nullptr ? *text : std::string();
}

// ---- list filters ---------------------------------------------------------------------------

bool has_string(const json& item, std::string_view name) {
    return ja::string_of(ja::find_member(item, name)) != nullptr;
}

bool passes_hist_filter(const json& item) {
    if (!item.is_object()) return false;
    const bool main_value = has_string(item, key::ANA) || has_string(item, key::ANA_ALIAS);
    const json* timestamp = ja::find_member(item, key::TIMESTAMP);
    // The timestamp may be any JSON number, fractional included; "id" and "mode" must be strings,
    // and either "ana" or its older name must be a string.
    return main_value && has_string(item, key::ID) && timestamp != nullptr &&
           timestamp->is_number() && has_string(item, key::MODE);
}

bool is_whole_in(const json* member, double low, double high) {
    const auto value = ja::number_of(member);
    // Only whole numbers pass, so 2024.5 fails and 2024.0 passes; the range is inclusive.
    return value && *value == std::trunc(*value) && *value >= low && *value <= high;
}

// "YYYY-MM" with a month from 01 to 12.
bool is_period_id(const std::string* id) {
    if (id == nullptr || id->size() != 7 || (*id)[4] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6}) {
        if (!is_ascii_digit((*id)[i])) return false;
    }
    // The month comes from the two digits, so "2025-00" and "2025-13" fail while "2025-01" passes.
    const int month = ((*id)[5] - '0') * 10 + ((*id)[6] - '0');
    return month >= 1 && month <= 12;
}

bool passes_donem_filter(const json& item) {
    // Only the three VAT amounts must read as decimals. "satis", "alis" and the other texts are
    // not checked here.
    return item.is_object() && is_whole_in(ja::find_member(item, key::YEAR), YEAR_MIN, YEAR_MAX) &&
           is_whole_in(ja::find_member(item, key::MONTH), MONTH_MIN, MONTH_MAX) &&
           is_period_id(ja::string_of(ja::find_member(item, key::ID))) &&
           get_decimal_member(item, key::HESAPLANAN) &&
           get_decimal_member(item, key::INDIRILECEK) && get_decimal_member(item, key::NET) &&
           ja::bool_of(ja::find_member(item, key::ODENECEK)).has_value();
}

bool passes_cari_filter(const json& item) {
    return item.is_object() && has_string(item, key::ID) && has_string(item, key::NAME);
}

std::vector<const json*> passing_items(const json& document, std::string_view name,
                                       bool (*passes)(const json&), bool& lost) {
    std::vector<const json*> kept;
    const json* list = ja::find_member(document, name);
    const bool is_list = list != nullptr && list->is_array();
    // A list member that is not an array gives no items, and is_unread decides whether its
    // presence counts as lost.
    lost = lost || ja::is_unread(list, is_list);
    if (!is_list) return kept;
    for (const json& item : *list) {
        if (passes(item)) kept.push_back(&item);
    }
    // Any item the filter rejected sets lost.
    lost = lost || kept.size() < list->size();
    return kept;
}

// Keys are read once per item; the sort is stable so equal keys keep their list order.
std::vector<const json*> newest_first_head(std::span<const json* const> items,
                                           double (*order_key)(const json&), std::size_t cap) {
    std::vector<std::pair<double, const json*>> keyed;
    keyed.reserve(items.size());
    for (const json* item : items) keyed.emplace_back(order_key(*item), item);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const json*> head;
    head.reserve(cap);
    // Requires cap <= items.size(); the callers make sure of this, either by checking the size
    // first or by passing the full size.
    for (std::size_t i = 0; i < cap; ++i) head.push_back(keyed[i].second);
    return head;
}

std::vector<const json*> capped(std::vector<const json*> items, double (*order_key)(const json&),
                                std::size_t cap) {
    if (items.size() <= cap) return items;
    return newest_first_head(items, order_key, cap);
}

// Client cards carry no time of their own in this program's files, so a long list of untimed
// cards keeps its most recently added tail rather than an arbitrary sorted head.
std::vector<const json*> capped_cariler(std::vector<const json*> items) {
    if (items.size() <= CARI_CAP) return items;
    const bool all_timed = std::ranges::all_of(
        items, [](const json* item) { return cari_order_key(*item) != NO_ORDER_KEY; });
    if (all_timed) return newest_first_head(items, &cari_order_key, CARI_CAP);
    items.erase(items.begin(), items.end() - CARI_CAP);
    return items;
}

std::string_view cari_of(const json& item) {
    const std::string* cari = ja::string_of(ja::find_member(item, key::CARI));
    return cari == nullptr ? std::string_view() : std::string_view(*cari);
}

// The cap counts per client card, so one client's long archive never shortens another's.
std::vector<const json*> capped_donemler(std::vector<const json*> items) {
    // The keys are views into the document's strings, so the map must not outlive it. Periods
    // without a "cari" string all share the empty key.
    std::map<std::string_view, std::size_t> per_cari;
    bool over = false;
    // The increment comes before the ||, so every item is counted even after over becomes true.
    for (const json* item : items) over = ++per_cari[cari_of(*item)] > DONEM_CAP || over;
    if (!over) return items;
    // With the cap set to the full size, this only sorts all periods newest first. The erase that
    // follows then keeps each card's first DONEM_CAP. For card A with 241 periods and card B with
    // 3, the result is A's newest 240 and all of B, in newest-first order.
    std::vector<const json*> kept = newest_first_head(items, &donem_order_key, items.size());
    // Counting restarts because the loop above already filled the map with full counts.
    per_cari.clear();
    std::erase_if(kept, [&](const json* item) { return ++per_cari[cari_of(*item)] > DONEM_CAP; });
    return kept;
}

std::vector<json> copy_items(const std::vector<const json*>& items) {
    std::vector<json> copies;
    copies.reserve(items.size());
    for (const json* item : items) copies.push_back(*item);
    return copies;
}

json settings_to_json(const BackupCore& core) {
    // Without a show_currency_symbol value, the whole settings member is written as null.
    if (!core.show_currency_symbol) return nullptr;
    json settings = json::object();
    settings[key::SHOW_CURRENCY_SYMBOL] = *core.show_currency_symbol;
    settings[key::PRECISION] = core.precision;
    // JSON has no number for NaN or infinity, so such a scale is stored as null.
    settings[key::FONT_SCALE] =
        std::isfinite(core.font_scale) ? json(core.font_scale) : json(nullptr);
    return settings;
}

}  // namespace

// Only a string member is read; a JSON number in its place gives nothing, as does a text that
// parse_decimal_lenient refuses.
std::optional<Dec128> get_decimal_member(const json& value, std::string_view name) {
    const std::string* text = ja::string_of(ja::find_member(value, name));
    if (text == nullptr) return std::nullopt;
    return parse_decimal_lenient(*text);
}

std::optional<BackupCoreView> view_backup(const json& value) {
    if (!is_recognised(value)) return std::nullopt;
    const json* settings = ja::find_member(value, key::SETTINGS);
    if (settings != nullptr && !settings->is_object()) settings = nullptr;

    BackupCoreView core;
    bool& lost = core.lost_something;
    // The member is looked up again because settings has been nulled when it was not an object.
    // This is the only plain assignment to lost; every later step only ORs into it.
    lost = ja::is_unread(ja::find_member(value, key::SETTINGS), settings != nullptr);
    core.show_currency_symbol = read_show_currency_symbol(settings, lost);
    core.precision = read_precision(settings, lost);
    core.font_scale = read_font_scale(settings, lost);
    core.theme = read_theme(value, settings, lost);
    auto history = passing_items(value, key::HISTORY, &passes_hist_filter, lost);
    auto donemler = passing_items(value, key::DONEMLER, &passes_donem_filter, lost);
    auto cariler = passing_items(value, key::CARILER, &passes_cari_filter, lost);
    // The count is taken before capping so that the check below can tell whether the caps dropped
    // anything.
    const std::size_t passed = history.size() + donemler.size() + cariler.size();
    core.history = capped(std::move(history), &hist_order_key, HISTORY_CAP);
    core.donemler = capped_donemler(std::move(donemler));
    core.cariler = capped_cariler(std::move(cariler));
    lost = lost || core.history.size() + core.donemler.size() + core.cariler.size() < passed;
    // The active card is kept as a text even when no kept card has that id.
    core.active_cari = read_active_cari(value, lost);
    return core;
}

std::optional<BackupCore> read_backup(const json& value) {
    auto view = view_backup(value);
    if (!view) return std::nullopt;
    BackupCore core;
    // The pointed items are copied, so the result stays valid after the document is gone.
    core.history = copy_items(view->history);
    core.donemler = copy_items(view->donemler);
    core.cariler = copy_items(view->cariler);
    core.active_cari = std::move(view->active_cari);
    core.theme = std::move(view->theme);
    core.precision = view->precision;
    core.font_scale = view->font_scale;
    core.show_currency_symbol = view->show_currency_symbol;
    return core;
}

json write_backup(BackupCore core) {
    json document = json::object();
    document[key::UYGULAMA] = APP_TAG;
    // A missing surum is written as null, while a missing tarih becomes the current UTC time.
    document[key::SURUM] = core.surum ? json(std::move(*core.surum)) : json(nullptr);
    document[key::TARIH] = core.tarih ? std::move(*core.tarih)
                                      : format_utc_timestamp(std::chrono::system_clock::now());
    document[key::HISTORY] = json(std::move(core.history));
    document[key::DONEMLER] = json(std::move(core.donemler));
    document[key::CARILER] = json(std::move(core.cariler));
    document[key::ACTIVE_CARI] = std::move(core.active_cari);
    document[key::SETTINGS] = settings_to_json(core);
    // A missing theme is written as "dark", even though settings_to_json may write null for the
    // settings member.
    document[key::THEME] = core.theme ? std::move(*core.theme) : std::string(THEME_DARK);
    return document;
}

std::string format_utc_timestamp(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    // Flooring to milliseconds truncates, so 999.9 ms prints as 999. The floor to days keeps times
    // before the epoch on the right day with a non-negative time of day, giving
    // "YYYY-MM-DDTHH:MM:SS.mmmZ".
    const auto millis = floor<milliseconds>(when);
    const auto day = floor<days>(millis);
    const year_month_day date{day};
    const hh_mm_ss time{millis - day};
    char text[64];
    std::snprintf(
        text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
        static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
        static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return text;
}

}  // namespace kx
