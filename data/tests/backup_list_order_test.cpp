/*
 * Checks the three "newer" comparators in kx (history by timestamp, periods by year and month,
 * clients by their first present time member) by stable-sorting sample JSON arrays and comparing
 * the resulting ids with the expected order. Items the comparators give no key to, such as a
 * missing, null or string member or a non-object, end up after every keyed item and keep their
 * input order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <kx/data.hpp>

#include "backup_list_order.hpp"

namespace {

using nlohmann::json;
using namespace nlohmann::literals;

// Sorts the items stably by the predicate and gives their "id" members (or their dump).
std::vector<std::string> sorted(json items, bool (*newer)(const json&, const json&)) {
    std::vector<json> list(items.begin(), items.end());
    // A stable sort is needed here: items neither comparator call ranks as newer keep their input
    // order, and every expected vector depends on that.
    std::stable_sort(list.begin(), list.end(), newer);
    std::vector<std::string> out;
    for (const json& item : list) {
        // Non-objects and objects without "id" fall back to their dump, so 7 gives "7" and "s"
        // gives "\"s\"".
        const json* id = item.is_object() && item.contains("id") ? &item["id"] : nullptr;
        out.push_back(id != nullptr ? id->get<std::string>() : item.dump());
    }
    return out;
}

TEST(BackupListOrder, History) {
    const json items = R"([
        {"id":"int","timestamp":1700000000},
        {"id":"neg","timestamp":-5},
        {"id":"str","timestamp":"9999999999"},
        {"id":"float","timestamp":1700000000.0},
        {"id":"zero","timestamp":0},
        {"id":"none"},
        {"id":"three","timestamp":3},
        {"id":"null","timestamp":null},
        7
    ])"_json;
    // Timestamps run newest first, with -5 after 0. The int and the equal float 1700000000.0 tie,
    // so "int" stays first, and the string timestamp counts as keyless.
    EXPECT_EQ(sorted(items, &kx::is_newer_hist_json),
              (std::vector<std::string>{"int", "float", "three", "zero", "neg", "str", "none",
                                        "null", "7"}));

    // 9007199254740992 is 2^53, and adding 1 to it gives the same double, so neither item is newer
    // than the other.
    const json big = R"([{"id":"a","timestamp":9007199254740992},
                         {"id":"b","timestamp":9007199254740993}])"_json;
    EXPECT_FALSE(kx::is_newer_hist_json(big[1], big[0]));
    EXPECT_FALSE(kx::is_newer_hist_json(big[0], big[1]));
    // An item is never newer than itself, as a strict ordering for std::stable_sort requires.
    EXPECT_FALSE(kx::is_newer_hist_json(items[0], items[0]));
}

TEST(BackupListOrder, Periods) {
    const json items = R"([
        {"id":"a","year":2024,"month":3},
        {"id":"b","year":2025,"month":1},
        {"id":"c","year":2024,"month":12},
        {"id":"d","year":2024,"month":3},
        {"id":"nomonth","year":2030},
        {"id":"strmonth","year":2030,"month":"1"},
        {"id":"e","year":2024,"month":13}
    ])"_json;
    // Year 2025 comes first, then 2024 by month descending: month 13 comes before 12, and the tied
    // "a" and "d" keep their order. The 2030 items have no numeric month and fall last.
    EXPECT_EQ(sorted(items, &kx::is_newer_donem_json),
              (std::vector<std::string>{"b", "e", "c", "a", "d", "nomonth", "strmonth"}));
}

TEST(BackupListOrder, ClientsUseTheFirstPresentTimeMember) {
    const json items = R"([
        {"id":"str-first","timestamp":"2024-01-01","createdAt":1700000000},
        {"id":"seven","createdAt":7,"created_at":9},
        {"id":"nine","created_at":9},
        {"id":"none"},
        ["array"]
    ])"_json;
    // "seven" has both members and takes 7 from createdAt.
    EXPECT_EQ(kx::cari_order_key(items[1]), 7.0);
    EXPECT_EQ(kx::cari_order_key(items[2]), 9.0);
    // A present string timestamp gives no key; lookup does not move on to createdAt.
    EXPECT_EQ(kx::cari_order_key(items[0]), kx::NO_ORDER_KEY);
    EXPECT_EQ(sorted(items, &kx::is_newer_cari_json),
              (std::vector<std::string>{"nine", "seven", "str-first", "none", R"(["array"])"}));
}

TEST(BackupListOrder, ItemsWithoutKeysKeepTheirOrder) {
    const json items = R"([3, "s", null, [1], {"id":"x"}])"_json;
    for (auto newer :
         {&kx::is_newer_hist_json, &kx::is_newer_donem_json, &kx::is_newer_cari_json}) {
        EXPECT_EQ(sorted(items, newer),
                  (std::vector<std::string>{"3", "\"s\"", "null", "[1]", "x"}));
    }
}

}  // namespace
