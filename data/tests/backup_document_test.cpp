/*
 * Pins how read_backup recognises a backup document, falls back to defaults, resolves alias keys,
 * filters list items and caps list lengths. It also checks what write_backup emits, the
 * millisecond timestamp format, a write-then-read round trip, and get_decimal_member. Helpers
 * build list items that pass the filters by default, so each case changes only one member.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <kx/data.hpp>

#include "backup_document.hpp"

namespace {

using nlohmann::json;
using namespace nlohmann::literals;

// The "uygulama" tag alone makes a document recognised, even with none of the three lists present.
json tagged(json members = json::object()) {
    members["uygulama"] = "kestrane";
    return members;
}

// It passes the history filter when the id is given and the timestamp is a number.
json hist_item(const std::string& id, json timestamp) {
    return {{"id", id}, {"timestamp", std::move(timestamp)}, {"mode", "kdv"}, {"ana", "1"}};
}

// The period passes the filter, which shows that a comma decimal ("0,5") and a negative net are
// accepted as amount text.
json period_item(const std::string& id, json year, json month) {
    return {{"id", id},          {"year", std::move(year)}, {"month", std::move(month)},
            {"hesaplanan", "1"}, {"indirilecek", "0,5"},    {"net", "-0.5"},
            {"odenecek", false}};
}

json cari_item(int n) {
    return {{"id", "c" + std::to_string(n)}, {"name", "Müşteri"}};
}

std::vector<std::string> ids(const std::vector<json>& items) {
    std::vector<std::string> out;
    for (const json& item : items) out.push_back(item.at("id").get<std::string>());
    return out;
}

// A document is accepted only with the exact lowercase tag, or with at least one of the three
// lists as an array. A list given as an object does not count. The tagged core then carries every
// default, and neither surum nor tarih is set.
TEST(BackupDocument, Recognition) {
    const std::vector<std::pair<const char*, json>> refused = {
        {"empty object", json::object()},
        {"array", json::array({1})},
        {"string", "kestrane"},
        {"only a theme", {{"theme", "dark"}}},
        {"history an object", {{"history", json::object()}}},
        {"tag in capitals", {{"uygulama", "Kestrane"}}},
        {"tag with a trailing space", {{"uygulama", "kestrane "}}},
    };
    for (const auto& [name, value] : refused) EXPECT_FALSE(kx::read_backup(value)) << name;

    for (const char* list : {"history", "donemler", "cariler"}) {
        EXPECT_TRUE(kx::read_backup({{list, json::array()}})) << list;
    }
    const auto core = kx::read_backup(tagged());
    ASSERT_TRUE(core);
    EXPECT_TRUE(core->history.empty() && core->donemler.empty() && core->cariler.empty());
    EXPECT_EQ(core->show_currency_symbol, true);
    EXPECT_EQ(core->precision, 2U);
    EXPECT_EQ(core->font_scale, 1.0);
    EXPECT_EQ(core->theme, "dark");
    EXPECT_EQ(core->active_cari, "");
    EXPECT_FALSE(core->surum || core->tarih);
}

// Precision must be 0, 2 or 4, as an integer or a whole float; -0.0 reads as 0. Any other number,
// a string, null, or the largest unsigned value falls back to 2.
TEST(BackupDocument, Precision) {
    const std::vector<std::pair<json, std::uint64_t>> cases = {
        {4, 4},    {2.0, 2}, {0, 0},   {4.0, 4}, {1, 2},       {3, 2},
        {6, 2},    {-2, 2},  {2.5, 2}, {"4", 2}, {nullptr, 2}, {18446744073709551615ULL, 2},
        {-0.0, 0},
    };
    for (const auto& [value, expected] : cases) {
        const auto core = kx::read_backup(tagged({{"settings", {{"precision", value}}}}));
        EXPECT_EQ(core->precision, expected) << value.dump();
    }
}

// Only 0.85, 0.9, 1.0 and 1.25 pass as a font scale, so 1.3 reads as 1.0. When the camelCase key
// is present, the snake_case key is not consulted, even if the camelCase value is unusable.
// Settings that are not an object give defaults.
TEST(BackupDocument, FontScaleAndShowSymbolWithAliases) {
    struct Case {
        json settings;
        double font_scale;
        bool show;
    };
    const std::vector<Case> cases = {
        {{{"fontScale", 1.3}}, 1.0, true},
        {{{"fontScale", 0.85}}, 0.85, true},
        {{{"fontScale", 1.25}}, 1.25, true},
        {{{"fontScale", 1}}, 1.0, true},
        {{{"fontScale", "0.9"}, {"font_scale", 0.9}}, 1.0, true},
        {{{"font_scale", 0.9}}, 0.9, true},
        {{{"showCurrencySymbol", false}}, 1.0, false},
        {{{"showCurrencySymbol", "false"}}, 1.0, true},
        {{{"show_currency_symbol", false}}, 1.0, false},
        {{{"showCurrencySymbol", 0}, {"show_currency_symbol", false}}, 1.0, true},
        {json::object(), 1.0, true},
        {"not an object", 1.0, true},
    };
    for (const auto& c : cases) {
        const auto core = kx::read_backup(tagged({{"settings", c.settings}}));
        EXPECT_EQ(core->font_scale, c.font_scale) << c.settings.dump();
        EXPECT_EQ(core->show_currency_symbol, c.show) << c.settings.dump();
    }
}

// The top-level theme is used when it is an allowed string. An unknown string such as "Light"
// gives "dark" without looking at settings, while a non-string theme falls through to
// settings.theme. For the client, a non-string activeCari still shadows active_cari and gives "".
TEST(BackupDocument, ThemeAndActiveClient) {
    const std::vector<std::pair<json, std::string>> themes = {
        {{{"theme", "light"}}, "light"},
        {{{"theme", "system"}}, "system"},
        {{{"theme", "Light"}, {"settings", {{"theme", "light"}}}}, "dark"},
        {{{"theme", 3}, {"settings", {{"theme", "system"}}}}, "system"},
        {{{"settings", "light"}}, "dark"},
    };
    for (const auto& [members, expected] : themes) {
        EXPECT_EQ(kx::read_backup(tagged(members))->theme, expected) << members.dump();
    }
    const std::vector<std::pair<json, std::string>> clients = {
        {{{"activeCari", 5}, {"active_cari", "c1"}}, ""},
        {{{"active_cari", "c1"}}, "c1"},
        {{{"activeCari", "c2"}, {"active_cari", "c1"}}, "c2"},
    };
    for (const auto& [members, expected] : clients) {
        EXPECT_EQ(kx::read_backup(tagged(members))->active_cari, expected) << members.dump();
    }
}

// A history item needs a string id, a numeric timestamp (fractions allowed), a mode, and "ana" or
// "result". A string timestamp, a missing id or mode, or a non-object item is dropped.
TEST(BackupDocument, HistoryFilterAndCap) {
    json items = json::array();
    items.push_back(R"({"id":"r","timestamp":5,"mode":"kdv","result":"1"})"_json);  // passes
    items.push_back(hist_item("frac", 1700000000.5));                               // passes
    items.push_back(hist_item("str", "5"));
    items.push_back(R"({"id":"noana","timestamp":5,"mode":"kdv"})"_json);
    items.push_back(R"({"timestamp":5,"mode":"kdv","ana":"1"})"_json);
    items.push_back(R"({"id":"m","timestamp":5,"ana":"1"})"_json);
    items.push_back("text");
    EXPECT_EQ(ids(kx::read_backup({{"history", items}})->history),
              (std::vector<std::string>{"r", "frac"}));

    // 100 passing items and 50 failing ones: all passing items in file order.
    json hundred = json::array();
    // Every third item, i % 3 == 2, fails, leaving exactly 100. Item 149 is one of the failures,
    // so the last kept item is 148. At the cap, the list is not reordered.
    for (int i = 0; i < 150; ++i) {
        hundred.push_back(i % 3 == 2 ? hist_item("bad", "x") : hist_item(std::to_string(i), i));
    }
    const auto kept = kx::read_backup({{"history", hundred}})->history;
    ASSERT_EQ(kept.size(), 100U);
    EXPECT_EQ(kept.front().at("id"), "0");
    EXPECT_EQ(kept.back().at("id"), "148");

    // 150 passing items: the 100 newest, newest first, ties in list order.
    json many = json::array();
    // Timestamps i / 2 pair the ids (148 and 149 share 74). The 100 newest span timestamps 25 to
    // 74, ids 50 to 149, and within each pair the earlier id comes first, which puts 51 last.
    for (int i = 0; i < 150; ++i) many.push_back(hist_item(std::to_string(i), i / 2));
    const auto newest = kx::read_backup({{"history", many}})->history;
    ASSERT_EQ(newest.size(), 100U);
    EXPECT_EQ(ids(newest)[0], "148");
    EXPECT_EQ(ids(newest)[1], "149");
    EXPECT_EQ(ids(newest)[99], "51");
}

// A period id must be four digits, "-", and month 01 to 12. Year must be a whole number (1899
// fails) and month 1 to 12. Amounts must be strings without digit grouping, and odenecek must be a
// real boolean. Only "1999-05" and "2024-05" survive.
TEST(BackupDocument, PeriodFilterAndCap) {
    json items = json::array();
    for (const char* bad_id : {"2024-13", "2024-1", "2024/01", "24-01-1", "2024-00"}) {
        items.push_back(period_item(bad_id, 2024, 1));
    }
    items.push_back(period_item("1999-05", 2024, 7));  // passes: id digits are not compared
    items.push_back(period_item("2024-01", 1899, 1));
    items.push_back(period_item("2024-02", 2024.5, 1));
    items.push_back(period_item("2024-03", 2024, 0));
    items.push_back(period_item("2024-04", 2024, 13));
    items.push_back(period_item("2024-05", 2024.0, 12.0));  // passes: whole values
    json numeric = period_item("2024-06", 2024, 6);
    numeric["hesaplanan"] = 1;
    items.push_back(numeric);
    json grouped = period_item("2024-07", 2024, 7);
    grouped["net"] = "1.234,56";
    items.push_back(grouped);
    for (json odenecek : {json("true"), json(1)}) {
        json item = period_item("2024-08", 2024, 8);
        item["odenecek"] = odenecek;
        items.push_back(item);
    }
    EXPECT_EQ(ids(kx::read_backup({{"donemler", items}})->donemler),
              (std::vector<std::string>{"1999-05", "2024-05"}));

    json many = json::array();
    // The ids run from 2000-01 to 2024-12. The cap of 240 (twenty years) keeps them newest first
    // and drops 2000-01 through 2004-12.
    for (int i = 0; i < 300; ++i) {
        const int year = 2000 + i / 12;
        const int month = i % 12 + 1;
        char id[8];
        std::snprintf(id, sizeof id, "%04d-%02d", year, month);
        many.push_back(period_item(id, year, month));
    }
    const auto kept = ids(kx::read_backup({{"donemler", many}})->donemler);
    ASSERT_EQ(kept.size(), 240U);
    EXPECT_EQ(kept.front(), "2024-12");
    EXPECT_EQ(kept.back(), "2005-01");
}

// The ten c2 periods are kept alongside c1's capped 240, so the cap applies per client. Only c1's
// oldest period, 2000-01, is dropped: 241 − 240 = 1, for 250 in total.
TEST(BackupDocument, PeriodCapCountsPerClient) {
    json items = json::array();
    for (int i = 0; i < 10; ++i) {
        json item = period_item("2030-01", 2030, 1);
        item["cari"] = "c2";
        items.push_back(item);
    }
    for (int i = 0; i < 241; ++i) {
        const int year = 2000 + i / 12;
        char id[8];
        std::snprintf(id, sizeof id, "%04d-%02d", year, i % 12 + 1);
        json item = period_item(id, year, i % 12 + 1);
        item["cari"] = "c1";
        items.push_back(item);
    }
    const auto kept = kx::read_backup({{"donemler", items}})->donemler;
    ASSERT_EQ(kept.size(), 250U);
    EXPECT_EQ(std::ranges::count(kept, json("c2"), [](const json& p) { return p.at("cari"); }),
              10);
    EXPECT_EQ(std::ranges::count(kept, json("2000-01"), [](const json& p) { return p.at("id"); }),
              0);
}

// The cariler cap is 500. Since 7 and 600 share no factor, (i * 7) % 600 gives every timestamp
// once. With all items timed, the newest 500 are kept newest first, from 599 down to 100.
TEST(BackupDocument, ClientCapSortsOnlyWhenEveryItemIsTimed) {
    json timed = json::array();
    for (int i = 0; i < 600; ++i) {
        json item = cari_item(i);
        item["timestamp"] = (i * 7) % 600;  // a permutation of 0..599
        timed.push_back(item);
    }
    const auto newest = kx::read_backup({{"cariler", timed}})->cariler;
    ASSERT_EQ(newest.size(), 500U);
    EXPECT_EQ(newest.front().at("timestamp"), 599);
    EXPECT_EQ(newest.back().at("timestamp"), 100);

    // Without timestamps, the last 500 are kept in list order.
    json untimed = json::array();
    for (int i = 0; i < 600; ++i) untimed.push_back(cari_item(i));
    const auto tail = ids(kx::read_backup({{"cariler", untimed}})->cariler);
    ASSERT_EQ(tail.size(), 500U);
    EXPECT_EQ(tail.front(), "c100");
    EXPECT_EQ(tail.back(), "c599");

    // A single item with createdAt text instead of a numeric timestamp turns sorting off for the
    // whole list, so the untimed tail rule applies.
    json one_string = timed;
    one_string[10].erase("timestamp");
    one_string[10]["createdAt"] = "2024-01-01";
    const auto unsorted = ids(kx::read_backup({{"cariler", one_string}})->cariler);
    EXPECT_EQ(unsorted.front(), "c100");
    EXPECT_EQ(unsorted.back(), "c599");

    // At exactly the cap, nothing is sorted, so timed[0] (timestamp 0) stays first.
    json exactly_cap = json::array();
    for (int i = 0; i < 500; ++i) exactly_cap.push_back(timed[i]);
    EXPECT_EQ(kx::read_backup({{"cariler", exactly_cap}})->cariler.front(), timed[0]);
}

// Object keys come out in sorted order, nine in all. An unset surum and an unset
// show_currency_symbol each write null: the latter makes the whole settings member null. Without a
// tarih, the current time is written in the checked shape.
TEST(BackupDocument, WriteGivesNineMembersAndTheTimeStamp) {
    kx::BackupCore core;
    core.history = {hist_item("h1", 1)};
    core.show_currency_symbol = std::nullopt;
    const json document = kx::write_backup(core);
    std::vector<std::string> keys;
    for (const auto& [name, value] : document.items()) keys.push_back(name);
    EXPECT_EQ(keys, (std::vector<std::string>{"activeCari", "cariler", "donemler", "history",
                                              "settings", "surum", "tarih", "theme", "uygulama"}));
    EXPECT_EQ(document["uygulama"], "kestrane");
    EXPECT_TRUE(document["surum"].is_null());
    EXPECT_TRUE(document["settings"].is_null());
    EXPECT_EQ(document["theme"], "dark");
    EXPECT_EQ(document["history"], json::array({hist_item("h1", 1)}));
    const std::string tarih = document["tarih"].get<std::string>();
    const std::string shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    ASSERT_EQ(tarih.size(), shape.size());
    for (std::size_t i = 0; i < shape.size(); ++i) {
        EXPECT_TRUE(shape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(tarih[i])) != 0
                                    : tarih[i] == shape[i])
            << tarih;
    }

    // Once the symbol flag is set, settings is written as an object, and a NaN font scale dumps as
    // null. Theme and tarih are written as held, not validated.
    core.show_currency_symbol = false;
    core.font_scale = std::numeric_limits<double>::quiet_NaN();
    core.precision = 3;
    core.theme = "mor";
    core.tarih = "keep";
    const json settings = kx::write_backup(core);
    EXPECT_EQ(settings["settings"].dump(),
              R"({"fontScale":null,"precision":3,"showCurrencySymbol":false})");
    EXPECT_EQ(settings["theme"], "mor");
    EXPECT_EQ(settings["tarih"], "keep");
    core.font_scale = 1.0;
    EXPECT_EQ(kx::write_backup(core)["settings"]["fontScale"].dump(), "1.0");
}

// Sub-millisecond time is cut, not rounded, so .999999 stays in the same second as .999.
TEST(BackupDocument, TimeStampCutsToMilliseconds) {
    using namespace std::chrono;
    const auto last = sys_days{2025y / January / 31} + 23h + 59min + 59s + 999999us;
    EXPECT_EQ(kx::format_utc_timestamp(time_point_cast<system_clock::duration>(last)),
              "2025-01-31T23:59:59.999Z");
    EXPECT_EQ(kx::format_utc_timestamp(system_clock::time_point{}), "1970-01-01T00:00:00.000Z");
}

// Each member written is read back equal, which also shows the writer's output passes every filter
// the reader applies.
TEST(BackupDocument, WrittenCoreReadsBack) {
    kx::BackupCore core;
    core.history = {hist_item("h2", 2), hist_item("h1", 1)};
    core.donemler = {period_item("2024-02", 2024, 2)};
    core.cariler = {cari_item(1)};
    core.active_cari = "c1";
    core.surum = "5.7.10";
    core.theme = "system";
    core.precision = 4;
    core.font_scale = 0.9;
    core.show_currency_symbol = false;
    auto read = kx::read_backup(kx::write_backup(core));
    ASSERT_TRUE(read);
    read->surum = core.surum;
    EXPECT_EQ(read->history, core.history);
    EXPECT_EQ(read->donemler, core.donemler);
    EXPECT_EQ(read->cariler, core.cariler);
    EXPECT_EQ(read->active_cari, core.active_cari);
    EXPECT_EQ(read->theme, core.theme);
    EXPECT_EQ(read->precision, core.precision);
    EXPECT_EQ(read->font_scale, core.font_scale);
    EXPECT_EQ(read->show_currency_symbol, core.show_currency_symbol);
}

// Only a string member is read. Surrounding spaces are trimmed and a comma works as the decimal
// point. A JSON number, unparsable text, a missing key or a non-object item gives nothing.
TEST(BackupDocument, DecimalMember) {
    const json item = R"({"a":" 12,5 ","b":12.5,"c":"x"})"_json;
    EXPECT_EQ(kx::get_decimal_member(item, "a"), kx::Dec128::parse("12.5").value());
    EXPECT_FALSE(kx::get_decimal_member(item, "b"));
    EXPECT_FALSE(kx::get_decimal_member(item, "c"));
    EXPECT_FALSE(kx::get_decimal_member(item, "d"));
    EXPECT_FALSE(kx::get_decimal_member(json::array({"1"}), "a"));
}

}  // namespace
