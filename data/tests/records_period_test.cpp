/*
 * Tests the JSON form of the period record DonemKayit. donem_kayit_to_json writes thirteen members
 * with typed values. donem_kayit_from_json reads that object back exactly, or a thirteen-item
 * array in member order. It also reads objects with missing, wrongly typed or camel-case members
 * by falling back to defaults. It gives no record at all only when the id, year or month is
 * unusable or the item is not an object or array.
 */
#include <gtest/gtest.h>

#include <kx/data.hpp>

#include "period_record_json.hpp"

namespace {

using nlohmann::json;
using namespace nlohmann::literals;

kx::DonemKayit sample_period() {
    return {"2025-03", 2025,   3,     "10000", "4000", "150",     "2000",
            "800",     "-250", false, "20",    "c17",  1700000000};
}

json full_period_item() {
    return kx::donem_kayit_to_json(sample_period());
}

TEST(PeriodRecordJson, WritesTypedMembersInKeyOrderAndReadsBackStrictly) {
    const json written = full_period_item();
    // Money values and the rate are written as strings, year, month and closing time as integers,
    // and odenecek as a boolean, with keys sorted.
    EXPECT_EQ(written.dump(),
              R"({"alis":"4000","cari":"c17","closed_at":1700000000,"devreden_giris":"150",)"
              R"("hesaplanan":"2000","id":"2025-03","indirilecek":"800","kdv_rate":"20",)"
              R"("month":3,"net":"-250","odenecek":false,"satis":"10000","year":2025})");
    EXPECT_EQ(kx::donem_kayit_from_json(written), sample_period());
}

TEST(PeriodRecordJson, StrictFormIgnoresExtraMembersAndReadsTheArrayForm) {
    json item = full_period_item();
    item["timestamp"] = "whatever";
    // All exact names are present, so a camel-case alias beside one of them changes nothing.
    item["closedAt"] = 5;  // the exact name wins in the strict form
    EXPECT_EQ(kx::donem_kayit_from_json(item), sample_period());

    const json array = R"(["2025-03", 2025, 3, "10000", "4000", "150", "2000", "800", "-250",
                           false, "20", "c17", 1700000000])"_json;
    EXPECT_EQ(kx::donem_kayit_from_json(array), sample_period());
    json short_array = array;
    short_array.erase(12);
    // Without its thirteenth item the array is refused outright; the array form gets no defaults.
    EXPECT_FALSE(kx::donem_kayit_from_json(short_array));
    json string_year = array;
    string_year[1] = "2025";
    EXPECT_FALSE(kx::donem_kayit_from_json(string_year));
}

// Each case holds an item and a function that edits a copy of sample_period into the record that
// item should read as.
struct LenientCase {
    const char* name;
    json item;
    std::function<void(kx::DonemKayit&)> expect;  // edits the expected record
};

TEST(PeriodRecordJson, LenientFormFallbacksAndAliases) {
    const auto without = [](std::initializer_list<const char*> names) {
        json item = full_period_item();
        for (const char* name : names) item.erase(name);
        return item;
    };
    const auto with = [](json item, const char* name, json value) {
        item[name] = std::move(value);
        return item;
    };
    // The cases show the lenient defaults. A missing kdv_rate reads as "20", the sample's own
    // value, so only cari changes in the first case. A missing satis reads as "0", odenecek as
    // true and closed_at as 0. Where both spellings are present, the snake_case name is checked
    // first and decides, so a numeric devreden_giris gives "0" although devredenGiris holds "150".
    // A wrongly typed money value gives "0", and a floating or over-64-bit closing time gives 0.
    const std::vector<LenientCase> cases = {
        {"no kdv_rate or cari", without({"kdv_rate", "cari"}),
         [](auto& p) {
             p.kdv_rate = "20";
             p.cari = "";
         }},
        {"no satis", without({"satis"}), [](auto& p) { p.satis = "0"; }},
        {"no odenecek", without({"odenecek"}), [](auto& p) { p.odenecek = true; }},
        {"no closed_at", without({"closed_at"}), [](auto& p) { p.closed_at = 0; }},
        {"camel-case names",
         with(with(with(without({"devreden_giris", "kdv_rate", "closed_at"}), "devredenGiris",
                        "150"),
                   "kdvRate", "18"),
              "closedAt", 1700000000),
         [](auto& p) { p.kdv_rate = "18"; }},
        {"first present name decides",
         with(with(full_period_item(), "devreden_giris", 150), "devredenGiris", "150"),
         [](auto& p) { p.devreden_giris = "0"; }},
        {"net as a number", with(full_period_item(), "net", -250.5), [](auto& p) { p.net = "0"; }},
        {"hesaplanan and indirilecek as numbers",
         with(with(full_period_item(), "hesaplanan", 1), "indirilecek", 2),
         [](auto& p) {
             p.hesaplanan = "0";
             p.indirilecek = "0";
         }},
        {"closed_at with an exponent", with(full_period_item(), "closed_at", 1.7e9),
         [](auto& p) { p.closed_at = 0; }},
        {"closed_at beyond i64", with(full_period_item(), "closed_at", 9223372036854775808ULL),
         [](auto& p) { p.closed_at = 0; }},
        {"odenecek as a string", with(full_period_item(), "odenecek", "false"),
         [](auto& p) { p.odenecek = true; }},
    };
    for (const auto& c : cases) {
        auto expected = sample_period();
        c.expect(expected);
        EXPECT_EQ(kx::donem_kayit_from_json(c.item), expected) << c.name;
    }
}

// JSON parses 2025.0 and 3e0 as floating numbers, so they fail the integer check exactly as a
// string year does.
TEST(PeriodRecordJson, NoRecordWithoutUsableIdYearOrMonth) {
    const auto with = [](const char* name, json value) {
        json item = full_period_item();
        item[name] = std::move(value);
        return item;
    };
    json no_id = full_period_item();
    no_id.erase("id");
    const std::vector<std::pair<const char*, json>> cases = {
        {"year 2025.0", with("year", 2025.0)},
        {"year as a string", with("year", "2025")},
        {"month with exponent", with("month", 3e0)},
        {"no id", no_id},
        {"id as a number", with("id", 202503)},
        {"string", "2025-03"},
        {"null", nullptr},
    };
    for (const auto& [name, item] : cases) {
        EXPECT_FALSE(kx::donem_kayit_from_json(item)) << name;
    }
}

}  // namespace
