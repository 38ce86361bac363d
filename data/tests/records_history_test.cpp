/*
 * Tests the JSON form of history entries and client records. hist_entry_to_json writes an entry as
 * an object. Reading goes through a JsonItemWalk over a vector of items: each call to
 * next_hist_entry_from_json or next_cari_from_json skips items it cannot read and returns the next
 * readable record, or nothing once the walk reaches the end. The history reader also takes older
 * member names and a seven-item array form, so lists mixing both forms read in their original
 * order.
 */
#include <gtest/gtest.h>

#include <kx/data.hpp>

#include "history_record_json.hpp"
#include "input_record_json.hpp"

namespace {

using nlohmann::json;
using namespace nlohmann::literals;

kx::HistEntry sample_entry() {
    kx::InputState inputs;
    inputs.birinci = "1.234,56";
    inputs.oran = "20";
    inputs.tevkifat_pay = "1";
    inputs.field_errors = {{kx::InputSlot::Yil, "Yıl: geçerli bir tam sayı girin"}};
    return {"h1700000000123456789",          1700000000, "kdv", inputs, "246.91", "1481.47",
            "KDV: 246,91 • Toplam: 1.481,47"};
}

// Old entries: "result" and "detail", no inputs.
json legacy_item() {
    return R"({"id":"h1","timestamp":1600000000,"mode":"kdv","result":"5","detail":"eski"})"_json;
}

json with_id(json item, const char* id) {
    item["id"] = id;
    return item;
}

// Walks the whole list.
template <class Record>
std::vector<Record> walk_all(const json& items, std::optional<Record> (*next)(kx::JsonItemWalk&)) {
    const std::vector<json> list(items.begin(), items.end());
    kx::JsonItemWalk walk{list};
    // A reader returns nothing only after walking past every remaining item without finding a
    // readable one, so this loop collects every readable item, not just those before the first bad
    // one.
    std::vector<Record> records;
    while (auto record = next(walk)) records.push_back(std::move(*record));
    return records;
}

std::vector<kx::HistEntry> read_all(const json& items) {
    return walk_all(items, &kx::next_hist_entry_from_json);
}

// nlohmann::json keeps object members sorted by key, so the seven names come out alphabetically,
// with the inputs nested as one member.
TEST(HistoryRecordJson, WritesSevenMembersAndReadsBackEqual) {
    const json written = kx::hist_entry_to_json(sample_entry());
    std::vector<std::string> keys;
    for (const auto& [name, value] : written.items()) keys.push_back(name);
    EXPECT_EQ(keys, (std::vector<std::string>{"alt", "ana", "detay", "id", "inputs", "mode",
                                              "timestamp"}));
    // An integer and not a floating number, since the lenient cases below drop an entry whose
    // timestamp has a fraction.
    EXPECT_TRUE(written["timestamp"].is_number_integer());

    auto expected = sample_entry();
    expected.inputs.field_errors.clear();
    const auto read = read_all(json::array({written}));
    ASSERT_EQ(read.size(), 1U);
    EXPECT_EQ(read[0], expected);
}

// Each case changes one member of the legacy item; a null expectation means the item is dropped
// and the read list is empty.
TEST(HistoryRecordJson, LenientFormWithOlderNames) {
    struct Case {
        const char* name;
        json item;
        std::optional<std::tuple<std::string, std::string, std::string>> ana_alt_detay;
    };
    const auto with = [](json item, const char* name, json value) {
        item[name] = std::move(value);
        return item;
    };
    // The cases show that "ana" is taken before "result" and, once present, decides alone: a
    // number there drops the item even though "result" holds a string. A null "detay" gives an
    // empty text instead of falling back to "detail", and a non-string "alt" reads as empty.
    // Timestamps of -1 and 0 pass, but a fraction, a string of digits, or 9223372036854775808 (one
    // past the largest signed 64-bit value) drop the item, as does a missing mode or main value.
    const std::vector<Case> cases = {
        {"result and detail", legacy_item(), {{"5", "", "eski"}}},
        {"ana wins over result", with(legacy_item(), "ana", "7"), {{"7", "", "eski"}}},
        {"ana number refuses although result is a string", with(legacy_item(), "ana", 7),
         std::nullopt},
        {"detay null beside detail", with(legacy_item(), "detay", nullptr), {{"5", "", ""}}},
        {"alt number", with(legacy_item(), "alt", 3), {{"5", "", "eski"}}},
        {"alt string", with(legacy_item(), "alt", "9"), {{"5", "9", "eski"}}},
        {"inputs null", with(legacy_item(), "inputs", nullptr), {{"5", "", "eski"}}},
        {"inputs lacking a slot",
         with(legacy_item(), "inputs", {{"birinci", "1"}}),
         {{"5", "", "eski"}}},
        {"timestamp -1", with(legacy_item(), "timestamp", -1), {{"5", "", "eski"}}},
        {"timestamp 0", with(legacy_item(), "timestamp", 0), {{"5", "", "eski"}}},
        {"timestamp with fraction", with(legacy_item(), "timestamp", 1700000000.0), std::nullopt},
        {"timestamp as digits", with(legacy_item(), "timestamp", "1700000000"), std::nullopt},
        {"timestamp beyond i64", with(legacy_item(), "timestamp", 9223372036854775808ULL),
         std::nullopt},
        {"mode missing",
         [] {
             json j = legacy_item();
             j.erase("mode");
             return j;
         }(),
         std::nullopt},
        {"no main value",
         [] {
             json j = legacy_item();
             j.erase("result");
             return j;
         }(),
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = read_all(json::array({c.item}));
        if (!c.ana_alt_detay) {
            EXPECT_TRUE(read.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(read.size(), 1U) << c.name;
        const auto& [ana, alt, detay] = *c.ana_alt_detay;
        EXPECT_EQ(read[0].ana, ana) << c.name;
        EXPECT_EQ(read[0].alt, alt) << c.name;
        EXPECT_EQ(read[0].detay, detay) << c.name;
        // No legacy item carries usable inputs, and null or incomplete inputs do not drop the
        // entry; each read entry ends up with default inputs.
        EXPECT_EQ(read[0].inputs, kx::InputState{}) << c.name;
    }
}

// Only objects and seven-item arrays that start with the id are read. The bare number, the string,
// the six- and eight-item arrays and the array starting with the timestamp are dropped, and the
// three survivors keep their order.
TEST(HistoryRecordJson, ArrayFormAndDroppedItemsKeepOrder) {
    const json inputs = kx::input_state_to_json(kx::InputState{});
    const json array_item = json::array({"h2", 5, "kdv", inputs, "1", "", ""});
    json six = array_item;
    six.erase(6);
    json eight = array_item;
    eight.push_back("x");
    const json starts_with_time = json::array({5, "h2", "kdv", inputs, "1", "", ""});

    const json items = json::array({legacy_item(), 42, array_item, "text", six, eight,
                                    starts_with_time, with_id(legacy_item(), "h3")});
    const auto read = read_all(items);
    ASSERT_EQ(read.size(), 3U);
    EXPECT_EQ(read[0].id, "h1");
    EXPECT_EQ(read[1].id, "h2");
    EXPECT_EQ(read[2].id, "h3");
}

// walk.next is the index just past the last item consumed. The first call skips item 0 and reads
// item 1, leaving 2. The second call skips both nulls, finds nothing and leaves 4, the item count,
// so any later call also finds nothing.
TEST(HistoryRecordJson, WalkStopsAfterEachReadableItem) {
    const std::vector<json> items = {1, legacy_item(), nullptr, nullptr};
    kx::JsonItemWalk walk{items};
    EXPECT_TRUE(kx::next_hist_entry_from_json(walk));
    EXPECT_EQ(walk.next, 2U);
    EXPECT_FALSE(kx::next_hist_entry_from_json(walk));
    EXPECT_EQ(walk.next, 4U);
    EXPECT_FALSE(kx::next_hist_entry_from_json(walk));
}

// A client reads from an [id, name] pair or from an object with string id and name. An object
// missing its name, a numeric id, a three-item array and a bare string are dropped. An extra
// timestamp is ignored, and empty strings still count.
TEST(ClientRecordJson, ReadsObjectsAndPairsDropsTheRest) {
    const json items = R"([
        ["c1", "Ada Ltd."],
        {"id": "c2"},
        {"id": 3, "name": "Sayı"},
        ["c4", "x", "y"],
        {"id": "c5", "name": "Çınar", "timestamp": 1700000000},
        {"id": "", "name": ""},
        "c6"
    ])"_json;
    const auto read = walk_all(items, &kx::next_cari_from_json);
    EXPECT_EQ(read, (std::vector<kx::Cari>{{"c1", "Ada Ltd."}, {"c5", "Çınar"}, {"", ""}}));
    // The written form holds exactly the two members, id before name.
    EXPECT_EQ(kx::cari_to_json({"c1", "Ada"}).dump(), R"({"id":"c1","name":"Ada"})");
}

}  // namespace
