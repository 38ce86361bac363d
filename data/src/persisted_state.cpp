/*
 * Converts the saved application state between PersistedState and a JSON document. Writing builds
 * the shared backup core (records, settings and version) through write_backup, then adds the
 * ekstra, inputs and widget members. Reading parses the bytes, views the backup core in place and
 * reads the same members back. Reading is forgiving: a member that is present but unusable keeps
 * its default. A single lost_something flag, passed by reference through every helper, records
 * that something in the file was dropped. Only bytes that do not parse, or a document the backup
 * view refuses, fail the whole read.
 */
#include "kx/data/persisted_state.hpp"

#include <cmath>

#include "backup_core_view.hpp"
#include "backup_document.hpp"
#include "history_record_json.hpp"
#include "input_record_json.hpp"
#include "json_access.hpp"
#include "kx/data/json_document.hpp"
#include "kx/data/json_keys.hpp"
#include "kx/data/version.hpp"
#include "kx/text.hpp"
#include "period_record_json.hpp"
#include "persisted_state_json.hpp"
#include "record_item_readers.hpp"

namespace kx {

using nlohmann::json;
namespace ja = json_access;

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";
constexpr std::string_view CURRENCY_SYMBOL_FALLBACK = "\u20BA";  // ₺
// The limit is counted in code points after trimming, not in bytes.
constexpr std::size_t WIDGET_MODE_MAX_CHARS = 32;

// The text trimmed of white space when it then has 1 to max_chars characters.
std::optional<std::string> trimmed_short_text(const json* member, std::size_t max_chars) {
    const std::string* text = ja::string_of(member);
    if (text == nullptr) return std::nullopt;
    // Trimming comes before counting, so a text of only white space counts zero characters and is
    // refused; "  ab  " trims to 2 characters and passes a limit of 2.
    const std::string_view trimmed = trim_white_space(*text);
    const std::size_t chars = count_code_points(trimmed);
    if (chars < 1 || chars > max_chars) return std::nullopt;
    return std::string(trimmed);
}

std::optional<float> float_in(const json* member, float low, float high) {
    const auto value = ja::finite_float_of(member);
    // Bounds are inclusive; finite_float_of has already refused non-numbers and values outside the
    // float range.
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

std::optional<std::pair<float, float>> read_konum(const json* member) {
    // Exactly two elements are required; a single number or a three-element array is not a
    // position.
    if (member == nullptr || !member->is_array() || member->size() != 2) return std::nullopt;
    const auto x = float_in(&(*member)[0], -WIDGET_POSITION_LIMIT, WIDGET_POSITION_LIMIT);
    const auto y = float_in(&(*member)[1], -WIDGET_POSITION_LIMIT, WIDGET_POSITION_LIMIT);
    // Both coordinates must read; one bad coordinate drops the whole position.
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

// Each value that reads replaces the default in target; one that does not sets lost.
template <class T, class Reader>
void read_into(T& target, const json* member, Reader read, bool& lost) {
    auto value = read(member);
    // A missing or null member keeps the default silently; a present value that fails to read sets
    // lost.
    lost = lost || ja::is_unread(member, value.has_value());
    if (value) target = std::move(*value);
}

WidgetSettings read_widget(const json& document, bool& lost) {
    WidgetSettings widget;
    const json* object = ja::find_member(document, key::WIDGET);
    const bool is_object = object != nullptr && object->is_object();
    // A widget member that is not an object sets lost unless it is null, and every field keeps its
    // default.
    lost = lost || ja::is_unread(object, is_object);
    if (!is_object) return widget;
    const auto at = [&](std::string_view name) { return ja::find_member(*object, name); };
    const auto floats = [](float low, float high) {
        return [=](const json* member) { return float_in(member, low, high); };
    };
    read_into(widget.mod, at(key::W_MOD),
              [](const json* member) { return trimmed_short_text(member, WIDGET_MODE_MAX_CHARS); },
              lost);
    const json* konum = at(key::W_KONUM);
    // konum is assigned directly rather than through read_into, so an absent or unreadable
    // position leaves it empty instead of keeping an earlier value.
    widget.konum = read_konum(konum);
    lost = lost || ja::is_unread(konum, widget.konum.has_value());
    read_into(widget.genislik, at(key::W_GENISLIK), floats(WIDGET_WIDTH_MIN, WIDGET_WIDTH_MAX),
              lost);
    read_into(widget.yukseklik, at(key::W_YUKSEKLIK), floats(WIDGET_HEIGHT_MIN, WIDGET_HEIGHT_MAX),
              lost);
    read_into(widget.aktif, at(key::W_AKTIF), ja::bool_of, lost);
    read_into(widget.kompakt, at(key::W_KOMPAKT), ja::bool_of, lost);
    read_into(widget.ustte, at(key::W_USTTE), ja::bool_of, lost);
    return widget;
}

json widget_to_json(const WidgetSettings& widget) {
    json object = json::object();
    object[key::W_AKTIF] = widget.aktif;
    object[key::W_KOMPAKT] = widget.kompakt;
    object[key::W_MOD] = widget.mod;
    // float_to_json writes a non-finite size as null, which the reader then treats as not set.
    object[key::W_GENISLIK] = ja::float_to_json(widget.genislik);
    object[key::W_YUKSEKLIK] = ja::float_to_json(widget.yukseklik);
    object[key::W_USTTE] = widget.ustte;
    // A missing position is written as null rather than left out.
    object[key::W_KONUM] = widget.konum ? json::array({ja::float_to_json(widget.konum->first),
                                                       ja::float_to_json(widget.konum->second)})
                                        : json(nullptr);
    return object;
}

std::map<std::string, InputState> read_inputs(const json& document, bool& lost) {
    std::map<std::string, InputState> inputs;
    const json* object = ja::find_member(document, key::INPUTS);
    const bool is_object = object != nullptr && object->is_object();
    lost = lost || ja::is_unread(object, is_object);
    if (!is_object) return inputs;
    // Each mode keeps its key from the object. A mode whose state does not read is dropped and
    // sets lost, while the other modes are kept.
    for (const auto& [mode, value] : object->items()) {
        if (auto state = input_state_from_json(value)) {
            inputs.emplace(mode, std::move(*state));
        } else {
            lost = true;
        }
    }
    return inputs;
}

// The records of the items that read, in item order.
template <class Record>
std::vector<Record> records_of(const std::vector<const json*>& items,
                               std::optional<Record> (*read)(const json&), bool& lost) {
    std::vector<Record> records;
    records.reserve(items.size());
    for (const json* item : items) {
        if (auto record = read(*item)) records.push_back(std::move(*record));
    }
    // Any item that did not read sets lost; 5 items giving 4 records, for example, sets it.
    lost = lost || records.size() < items.size();
    return records;
}

template <class Record>
std::vector<json> to_json_list(const std::vector<Record>& records, json (*write)(const Record&)) {
    std::vector<json> items;
    items.reserve(records.size());
    for (const Record& record : records) items.push_back(write(record));
    return items;
}

}  // namespace

std::size_t currency_symbol_length(std::string_view symbol) {
    // Counted the same way the reader limits a symbol: trimmed, in code points.
    return count_code_points(trim_white_space(symbol));
}

json persisted_state_to_json(const PersistedState& state) {
    BackupCore core;
    core.history = to_json_list(state.history, &hist_entry_to_json);
    core.donemler = to_json_list(state.donemler, &donem_kayit_to_json);
    core.cariler = to_json_list(state.cariler, &cari_to_json);
    core.active_cari = state.active_cari;
    // The version written is the running application's, not one carried in the state.
    core.surum = std::string(APP_VERSION);
    core.theme = state.theme;
    core.precision = state.precision;
    core.font_scale = state.font_scale;
    core.show_currency_symbol = state.show_currency_symbol;
    json document = write_backup(std::move(core));

    // The currency symbol, the update check, the inputs and the widget are not fields of
    // BackupCore here, so they are added to its document as three separate members.
    json ekstra = json::object();
    ekstra[key::CURRENCY_SYMBOL] = state.currency_symbol;
    ekstra[key::GUNCELLEME_KONTROL] = state.guncelleme_kontrol;
    document[key::EKSTRA] = std::move(ekstra);

    json inputs = json::object();
    for (const auto& [mode, input_state] : state.inputs) {
        inputs[mode] = input_state_to_json(input_state);
    }
    document[key::INPUTS] = std::move(inputs);
    document[key::WIDGET] = widget_to_json(state.widget);
    return document;
}

namespace {

std::optional<StateFileContents> read_state_document(const json& value) {
    // The retained items are read in place: copying them first, as read_backup does, would
    // double the cost of every load.
    auto core = view_backup(value);
    if (!core) return std::nullopt;

    StateFileContents contents;
    // lost aliases the result's flag, so every helper below writes straight into contents; it
    // starts from what the backup view already lost.
    bool& lost = contents.lost_something;
    lost = core->lost_something;
    PersistedState& state = contents.state;
    state.theme = std::move(core->theme);
    state.precision = core->precision;
    state.font_scale = core->font_scale;
    state.show_currency_symbol = core->show_currency_symbol;
    state.active_cari = std::move(core->active_cari);

    const json* ekstra = ja::find_member(value, key::EKSTRA);
    const bool ekstra_is_object = ekstra != nullptr && ekstra->is_object();
    lost = lost || ja::is_unread(ekstra, ekstra_is_object);
    // When ekstra is missing or not an object, both of its settings keep whatever PersistedState
    // starts with. When ekstra is an object but the symbol is unusable, the symbol becomes the
    // fallback instead.
    if (ekstra_is_object) {
        const json* symbol = ja::find_member(*ekstra, key::CURRENCY_SYMBOL);
        auto symbol_text = trimmed_short_text(symbol, CURRENCY_SYMBOL_MAX_CHARS);
        lost = lost || ja::is_unread(symbol, symbol_text.has_value());
        state.currency_symbol = symbol_text.value_or(std::string(CURRENCY_SYMBOL_FALLBACK));
        read_into(state.guncelleme_kontrol, ja::find_member(*ekstra, key::GUNCELLEME_KONTROL),
                  ja::bool_of, lost);
    }
    state.inputs = read_inputs(value, lost);
    // The record lists hold pointers into value, so value must outlive these reads. Each list
    // keeps its item order, minus the refused items.
    state.history = records_of(core->history, &read_hist_item, lost);
    state.donemler = records_of(core->donemler, &donem_kayit_from_json, lost);
    state.cariler = records_of(core->cariler, &read_cari_item, lost);
    state.widget = read_widget(value, lost);
    return contents;
}

}  // namespace

std::optional<PersistedState> persisted_state_from_json(const json& value) {
    // The lost flag is dropped; only the state is returned.
    auto contents = read_state_document(value);
    if (!contents) return std::nullopt;
    return std::move(contents->state);
}

std::optional<StateFileContents> read_state_file(std::string_view bytes) {
    // The state file's leading byte order mark is removed here because parse_json_document refuses
    // one; read_backup_file_bytes passes bytes on without this step.
    if (bytes.starts_with(BYTE_ORDER_MARK)) bytes.remove_prefix(BYTE_ORDER_MARK.size());
    const auto value = parse_json_document(bytes);
    if (!value) return std::nullopt;
    return read_state_document(*value);
}

std::optional<PersistedState> parse_state_file(std::string_view bytes) {
    auto contents = read_state_file(bytes);
    if (!contents) return std::nullopt;
    return std::move(contents->state);
}

// The two failures carry different messages: bytes that do not parse, and a document the state
// reader refuses. Dropped items do not fail the read, and the lost flag is not returned.
std::expected<PersistedState, std::string> read_backup_file_bytes(std::string_view bytes) {
    const auto document = parse_json_document(bytes);
    if (!document) return std::unexpected("Geçersiz JSON");
    auto state = persisted_state_from_json(*document);
    if (!state) return std::unexpected("Bu dosya geçerli bir yedek değil");
    return std::move(*state);
}

}  // namespace kx
