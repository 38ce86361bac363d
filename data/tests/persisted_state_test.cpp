/*
 * Tests how a PersistedState becomes a JSON document and back: persisted_state_to_json writes it,
 * persisted_state_from_json reads a json value, parse_state_file and read_state_file read raw
 * bytes, and parse_json_document is the bare parser behind them. Reading is forgiving member by
 * member: a missing or wrongly typed member takes its fallback, while the document as a whole must
 * be a single well-formed object within the depth limit. read_state_file also reports whether
 * anything was dropped. Fixtures are compared byte for byte against files under KX_TEST_DATA_DIR.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <kx/data.hpp>
#include <limits>
#include <random>
#include <sstream>

#include "kx/data/json_document.hpp"
#include "input_record_json.hpp"
#include "persisted_state_json.hpp"

namespace {

using nlohmann::json;
using namespace nlohmann::literals;

// Reads in binary so line ends stay as stored; a file that cannot be opened gives an empty string,
// which then fails the comparison instead of throwing.
std::string read_fixture(const char* name) {
    std::ifstream in(std::string(KX_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Adds the "uygulama" tag that every hand-built document here carries, and counts a refusal as a
// test failure while still returning a default state so the caller's checks can go on.
kx::PersistedState read_tagged(json members) {
    members["uygulama"] = "kestrane";
    auto state = kx::persisted_state_from_json(members);
    EXPECT_TRUE(state);
    return state.value_or(kx::PersistedState{});
}

// Moves the members away from their defaults, so a round trip that dropped one would show up as a
// difference.
kx::PersistedState sample_state() {
    kx::PersistedState state;
    state.theme = "light";
    state.currency_symbol = "TL";
    state.font_scale = 1.1;
    state.precision = 4;
    state.show_currency_symbol = false;
    state.guncelleme_kontrol = false;
    kx::InputState kdv;
    kdv.birinci = "1.234,56";
    kdv.oran = "20";
    kdv.secim = "haric";
    // The second item has a timestamp of -1 and empty inputs, so the edge values must survive the
    // round trip too.
    state.history = {
        {"h1700000001000000000", 1700000001, "kdv", kdv, "246.91", "1481.47", "KDV: 246,91"},
        {"w1700000000000000000", -1, "yuzde", {}, "5", "", ""}};
    state.donemler = {
        {"2024-07", 2024, 7, "1000", "400", "0", "200", "80", "120", true, "20", "c1", 1720000000}};
    state.cariler = {{"c1", "Ada Ltd."}, {"c2", "Çınar İnşaat"}};
    state.active_cari = "c1";
    state.widget = {"kur", std::pair{-120.5F, 40.0F}, 500.5F, 430.0F, true, true, false};
    // "bilinmeyen" is not a mode the reader is shown to know; the round trip proves that unknown
    // keys are kept.
    state.inputs = {{"kdv", kdv}, {"bilinmeyen", {}}};
    return state;
}

// Compares three paths: the json value, the text printed with two-space indentation, and a default
// state.
TEST(PersistedState, RoundTripGivesAnEqualState) {
    const auto state = sample_state();
    const json document = kx::persisted_state_to_json(state);
    EXPECT_EQ(document["surum"], "5.7.10");
    EXPECT_EQ(kx::persisted_state_from_json(document), state);
    EXPECT_EQ(kx::parse_state_file(document.dump(2)), state);
    EXPECT_EQ(kx::persisted_state_from_json(kx::persisted_state_to_json(kx::PersistedState{})),
              kx::PersistedState{});
}

TEST(PersistedState, PrintedDocumentMatchesTheFixture) {
    json document = kx::persisted_state_to_json(sample_state());
    // The date is overwritten with a fixed text so the comparison depends only on the state. The
    // fixture ends in a newline, which dump does not add.
    document["tarih"] = "2025-01-31T23:59:59.999Z";
    EXPECT_EQ(document.dump(2) + "\n", read_fixture("state_written.json"));
}

TEST(PersistedState, WritesWidgetNumbersAndNonFiniteValues) {
    kx::PersistedState state;
    json widget = kx::persisted_state_to_json(state)["widget"];
    // nlohmann's default object keeps its keys sorted, and whole floats print with ".0", so this
    // text is exact.
    EXPECT_EQ(widget.dump(),
              R"({"aktif":false,"genislik":340.0,"kompakt":false,"konum":null,"mod":"kdv",)"
              R"("ustte":true,"yukseklik":300.0})");
    // JSON has no infinity or NaN, so each is written as null. In the position, the other number
    // still stands beside it.
    state.widget.genislik = std::numeric_limits<float>::infinity();
    state.widget.konum = std::pair{std::numeric_limits<float>::quiet_NaN(), 7.0F};
    widget = kx::persisted_state_to_json(state)["widget"];
    EXPECT_TRUE(widget["genislik"].is_null());
    EXPECT_EQ(widget["konum"].dump(), "[null,7.0]");

    // Trimmed, this is "dolar $", seven characters, more than the four the reader keeps, so it
    // comes back as the fallback "₺".
    state.currency_symbol = " dolar $ ";  // written as held, refused on reading
    const json document = kx::persisted_state_to_json(state);
    EXPECT_EQ(document["ekstra"].dump(),
              R"({"currency_symbol":" dolar $ ","guncelleme_kontrol":true})");
    EXPECT_EQ(kx::persisted_state_from_json(document)->currency_symbol, "₺");
}

TEST(PersistedState, MissingMembersTakeTheirFallbacks) {
    const auto state = read_tagged(json::object());
    EXPECT_EQ(state, kx::PersistedState{});
    EXPECT_EQ(state.currency_symbol, "₺");
    EXPECT_FALSE(state.widget.konum);
    EXPECT_TRUE(state.widget.ustte);
}

TEST(PersistedState, CurrencySymbolAndUpdateSwitch) {
    // Trimming removes the no-break space and the ideographic space as well as ASCII spaces.
    // Length counts characters, not bytes: "çğüş" is eight bytes but four characters, so it is
    // kept. A symbol that is blank, too long or not a string falls back to "₺".
    const std::vector<std::pair<json, std::string>> symbols = {
        {" TL ", "TL"}, {"ABCD", "ABCD"},       {"ABCDE", "₺"},   {"   ", "₺"}, {5, "₺"},
        {"₺", "₺"},     {"\u00A0$\u3000", "$"}, {"çğüş", "çğüş"}, {"", "₺"},
    };
    for (const auto& [value, expected] : symbols) {
        EXPECT_EQ(read_tagged({{"ekstra", {{"currency_symbol", value}}}}).currency_symbol, expected)
            << value.dump();
    }
    // An "ekstra" that is a string rather than an object gives the fallback too.
    EXPECT_EQ(read_tagged({{"ekstra", "TL"}}).currency_symbol, "₺");
    // The settings field refuses what the reader would drop, by the same count.
    for (const std::string symbol : {"ABCD", "ABCDE", " çğüş ", "çğüşı", "\u00A0$\u3000"}) {
        // " çğüş " trims to four characters and is kept, while "çğüşı" has five and is dropped.
        // currency_symbol_length must trim and count the same way as the reader.
        const bool kept =
            read_tagged({{"ekstra", {{"currency_symbol", symbol}}}}).currency_symbol != "₺";
        EXPECT_EQ(kx::currency_symbol_length(symbol) <= kx::CURRENCY_SYMBOL_MAX_CHARS, kept)
            << symbol;
    }
    EXPECT_FALSE(read_tagged({{"ekstra", {{"guncelleme_kontrol", false}}}}).guncelleme_kontrol);
    // Only a boolean is taken: 0 leaves the default of true.
    EXPECT_TRUE(read_tagged({{"ekstra", {{"guncelleme_kontrol", 0}}}}).guncelleme_kontrol);
}

TEST(PersistedState, WidgetMembers) {
    const auto widget = [](json members) { return read_tagged({{"widget", members}}).widget; };
    const kx::WidgetSettings defaults;

    // mod is trimmed, kept up to 32 characters even when unknown, and falls back to "kdv" when
    // blank or 33 characters long.
    EXPECT_EQ(widget({{"mod", "  kur  "}}).mod, "kur");
    EXPECT_EQ(widget({{"mod", std::string(33, 'a')}}).mod, "kdv");
    EXPECT_EQ(widget({{"mod", std::string(32, 'a')}}).mod, std::string(32, 'a'));
    EXPECT_EQ(widget({{"mod", "yok-boyle-mod"}}).mod, "yok-boyle-mod");
    EXPECT_EQ(widget({{"mod", " "}}).mod, "kdv");

    using Pos = std::optional<std::pair<float, float>>;
    // A position must be exactly two numbers, each within ±10000. A string, a third number, 10001
    // or 1e300 clears it, and null means not set.
    const std::vector<std::pair<json, Pos>> positions = {
        {json::array({100, 200}), Pos{{100.0F, 200.0F}}},
        {json::array({-10000, 10000}), Pos{{-10000.0F, 10000.0F}}},
        {json::array({100}), std::nullopt},
        {json::array({100, 200, 300}), std::nullopt},
        {json::array({100, "200"}), std::nullopt},
        {json::array({10001, 0}), std::nullopt},
        {json::array({1e300, 0}), std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& [value, expected] : positions) {
        EXPECT_EQ(widget({{"konum", value}}).konum, expected) << value.dump();
    }

    // A width of 199.99999 or 1201 falls back to 340, while 1200.00003 comes through as 1200.0F,
    // the float it rounds to. The largest unsigned 64-bit value is out of range for the height.
    const std::vector<std::tuple<const char*, json, float>> sizes = {
        {"genislik", 500.5, 500.5F},  {"genislik", 199.99999, 340.0F},
        {"genislik", 1201, 340.0F},   {"genislik", 1200.00003, 1200.0F},
        {"genislik", -1e300, 340.0F}, {"genislik", "500", 340.0F},
        {"yukseklik", 430, 430.0F},   {"yukseklik", 950, 300.0F},
        {"yukseklik", 160, 160.0F},   {"yukseklik", 18446744073709551615ULL, 300.0F},
    };
    for (const auto& [name, value, expected] : sizes) {
        const auto read = widget({{name, value}});
        EXPECT_EQ(std::string(name) == "genislik" ? read.genislik : read.yukseklik, expected)
            << name << " " << value.dump();
    }

    // Switches are read only from booleans: 1 and "false" leave the defaults in place.
    const auto switches = widget({{"aktif", true}, {"kompakt", 1}, {"ustte", "false"}});
    EXPECT_TRUE(switches.aktif);
    EXPECT_EQ(switches.kompakt, defaults.kompakt);
    EXPECT_EQ(switches.ustte, defaults.ustte);
    EXPECT_FALSE(widget({{"ustte", false}}).ustte);
    // A widget that is an array rather than an object leaves every widget setting at its default.
    EXPECT_EQ(read_tagged({{"widget", json::array()}}).widget, defaults);
}

TEST(PersistedState, UnreadableInputsAndHistoryItemsAreLeftOut) {
    const json empty_inputs = kx::input_state_to_json(kx::InputState{});
    // "bozuk" holds a number where text is expected, so only that entry is dropped. "yeni-mod" is
    // kept and written back out (checked below).
    json inputs = {{"kdv", empty_inputs}, {"bozuk", {{"birinci", 1}}}, {"yeni-mod", empty_inputs}};
    json history = json::array({
        R"({"id":"a","timestamp":3,"mode":"kdv","ana":"1"})"_json,
        R"({"id":"b","timestamp":2.5,"mode":"kdv","ana":"1"})"_json,  // passes the filter only
        R"({"id":"c","timestamp":1,"mode":"kdv","ana":"1"})"_json,
    });
    // Item b, with a timestamp of 2.5, is dropped; a and c keep their order.
    const auto state = read_tagged({{"inputs", inputs}, {"history", history}});
    EXPECT_EQ(state.inputs.size(), 2U);
    EXPECT_TRUE(state.inputs.contains("kdv") && state.inputs.contains("yeni-mod"));
    ASSERT_EQ(state.history.size(), 2U);
    EXPECT_EQ(state.history[0].id, "a");
    EXPECT_EQ(state.history[1].id, "c");
    EXPECT_TRUE(kx::persisted_state_to_json(state)["inputs"].contains("yeni-mod"));
}

// What loading leaves out would be gone after the first save, so the loader says so.
TEST(PersistedState, LoadingTellsWhetherItLeftSomethingOut) {
    // Nothing the writer itself produced may count as lost, for a full state or for an empty one.
    for (const auto& state : {sample_state(), kx::PersistedState{}}) {
        const auto written = kx::read_state_file(kx::persisted_state_to_json(state).dump());
        ASSERT_TRUE(written);
        EXPECT_FALSE(written->lost_something);
        EXPECT_EQ(written->state, state);
    }
    const json hist_item = {{"id", "h"}, {"timestamp", 1}, {"mode", "kdv"}, {"ana", "1"}};
    const struct {
        const char* name;
        json members;
    } losing[] = {
        {"history item without a mode", {{"history", {{{"id", "h"}, {"timestamp", 1}}}}}},
        {"history beyond its cap", {{"history", json::array()}}},  // filled below
        {"list of the wrong type", {{"cariler", "c1"}}},
        {"settings of the wrong type", {{"settings", 5}}},
        {"precision as text", {{"settings", {{"precision", "4"}}}}},
        {"font scale out of range", {{"settings", {{"fontScale", 3.0}}}}},
        {"unknown theme", {{"theme", "blue"}}},
        {"active client as a number", {{"activeCari", 7}}},
        {"currency symbol too long", {{"ekstra", {{"currency_symbol", "TLTLTL"}}}}},
        {"update switch as text", {{"ekstra", {{"guncelleme_kontrol", "evet"}}}}},
        {"input entry that does not read", {{"inputs", {{"kdv", 5}}}}},
        {"widget width out of range", {{"widget", {{"genislik", 5000}}}}},
        {"widget position of one number", {{"widget", {{"konum", {1}}}}}},
    };
    // The case is copied out of the const array, so the history can be filled here.
    for (auto [name, members] : losing) {
        // HISTORY_CAP + 1 identical items, so exactly one must be cut.
        if (members.contains("history") && members["history"].empty()) {
            for (std::size_t i = 0; i <= kx::HISTORY_CAP; ++i) members["history"].push_back(hist_item);
        }
        members["uygulama"] = "kestrane";
        const auto read = kx::read_state_file(members.dump());
        ASSERT_TRUE(read) << name;
        EXPECT_TRUE(read->lost_something) << name;
    }
    // null stands for "not set" wherever the program writes it.
    const auto nulls = kx::read_state_file(
        R"({"uygulama":"kestrane","settings":null,"widget":{"konum":null},"activeCari":null})");
    ASSERT_TRUE(nulls);
    EXPECT_FALSE(nulls->lost_something);
}

// The fixture uses older key names, and each value checked must still land in today's member.
TEST(PersistedState, DocumentWithOlderKeyNames) {
    const auto state = kx::parse_state_file(read_fixture("state_older_keys.json"));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->theme, "light");
    EXPECT_EQ(state->font_scale, 1.1);
    EXPECT_FALSE(state->show_currency_symbol);
    EXPECT_EQ(state->precision, 4U);
    EXPECT_EQ(state->active_cari, "c1690000000000000000");
    // The array form of a card is a record form, but the document admits only objects.
    EXPECT_EQ(state->cariler, (std::vector<kx::Cari>{{"c1690000000000000000", "Demir Yapı"}}));
    ASSERT_EQ(state->history.size(), 2U);
    EXPECT_EQ(state->history[0].ana, "200");
    EXPECT_EQ(state->history[0].detay, "KDV: 200,00");
    EXPECT_EQ(state->history[1].mode, "stopaj");
    EXPECT_EQ(state->history[1].inputs, kx::InputState{});
    ASSERT_EQ(state->donemler.size(), 2U);
    EXPECT_EQ(state->donemler[0].devreden_giris, "1000");
    EXPECT_EQ(state->donemler[0].closed_at, 1688000000);
    EXPECT_EQ(state->donemler[1].kdv_rate, "20");
    EXPECT_EQ(state->donemler[1].satis, "0");
    EXPECT_FALSE(state->donemler[1].odenecek);
}

TEST(PersistedState, ByteOrderMarkAndWhatIsNotADocument) {
    const std::string document = R"({"uygulama":"kestrane","theme":"light"})";
    const std::string bom = "\xEF\xBB\xBF";
    // A single byte order mark is skipped by parse_state_file. Two marks, trailing text, two
    // documents, an array, empty or blank input, a cut-off document and a trailing comment are all
    // refused.
    EXPECT_EQ(kx::parse_state_file(bom + document)->theme, "light");
    EXPECT_EQ(kx::parse_state_file(document)->theme, "light");
    for (const std::string& bytes :
         {bom, bom + bom + document, document + " x", document + document, std::string("[1,2]"),
          std::string(""), std::string(" \t\r\n"), document.substr(0, document.size() - 1),
          std::string(R"({"uygulama":"kestrane"} // yorum)"),
          std::string("{\"uygulama\":\"kestrane\",\"x\":\"\xC3\x28\"}")}) {
        EXPECT_FALSE(kx::parse_state_file(bytes)) << bytes;
    }
    // Whitespace after the document is allowed.
    EXPECT_TRUE(kx::parse_state_file(document + " \r\n\t"));
    // A restored backup is parsed without dropping the mark, so it is refused.
    EXPECT_FALSE(kx::parse_json_document(bom + document));
}

// Wraps inner in the given number of brackets: nested(2) gives "[[1]]".
std::string nested(std::size_t levels, std::string_view inner = "1") {
    return std::string(levels, '[') + std::string(inner) + std::string(levels, ']');
}

TEST(PersistedState, DeepNestingIsRefusedWithoutBuildingTheTree) {
    // Exactly MAX_JSON_DEPTH levels pass and one more fails, so the limit is inclusive.
    EXPECT_TRUE(kx::parse_json_document(nested(kx::MAX_JSON_DEPTH)));
    EXPECT_FALSE(kx::parse_json_document(nested(kx::MAX_JSON_DEPTH + 1)));
    // Brackets and escaped quotes inside strings do not count.
    EXPECT_TRUE(kx::parse_json_document(nested(kx::MAX_JSON_DEPTH, R"("\"[[[{{{")")));
    // A string ending in an escaped backslash ends there: the brackets after it count.
    EXPECT_FALSE(kx::parse_json_document(nested(kx::MAX_JSON_DEPTH, R"("\\", [1])")));
    // 100000 brackets inside a string are text, not nesting, so the document loads.
    EXPECT_TRUE(
        kx::parse_state_file(R"({"uygulama":"kestrane","x":")" + std::string(100000, '[') + "\"}"));

    // Too deep a value refuses the whole document, even where a wrongly typed member would only be
    // dropped, as in "ekstra" or inside a history item.
    const std::string deep = nested(100000);
    const std::string document = R"({"uygulama":"kestrane","ekstra":)" + deep + "}";
    EXPECT_FALSE(kx::parse_state_file(document));
    const std::string in_history =
        R"({"history":[{"id":"a","timestamp":1,"mode":"kdv","ana":"1","x":)" + deep + "}]}";
    EXPECT_FALSE(kx::parse_state_file(in_history));
    // Unclosed braces are refused before any tree is built.
    EXPECT_FALSE(kx::parse_state_file(std::string(100000, '{')));
}

TEST(PersistedState, ArbitraryBytesGiveAStateOrNothing) {
    const std::string written = kx::persisted_state_to_json(sample_state()).dump(2);
    // Every prefix, in steps of seven bytes from the empty one, is refused. The full text is never
    // reached because cut stays below the size.
    for (std::size_t cut = 0; cut < written.size(); cut += 7) {
        EXPECT_FALSE(kx::parse_state_file(written.substr(0, cut)));
    }
    // A fixed seed makes any crash repeatable.
    std::mt19937 random(12345);
    for (int round = 0; round < 300; ++round) {
        std::string bytes = written;
        for (int flips = 0; flips < 4; ++flips) {
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        }
        (void)kx::parse_state_file(bytes);  // must neither crash nor throw
    }
}

// Every member has the wrong type, and the state still loads as the default. A bad member costs
// only itself, never the document.
TEST(PersistedState, WrongTypesEverywhereStillLoad) {
    const json document = R"({
        "uygulama": "kestrane", "surum": 5, "tarih": [],
        "history": [1, "x", null, {"id": 1}], "donemler": {"a": 1}, "cariler": [[1, 2]],
        "activeCari": {}, "settings": {"precision": 1e308, "fontScale": -1e308},
        "theme": {}, "ekstra": [], "inputs": [1], "widget": {"konum": {"x": 1}}
    })"_json;
    const auto state = kx::persisted_state_from_json(document);
    ASSERT_TRUE(state);
    EXPECT_EQ(*state, kx::PersistedState{});
}

}  // namespace
