/*
 * Checks the mode table and the helpers that turn what a user typed into a calculation request.
 * Lookup is by exact id, and groups are listed in their table order. Choice fields must carry
 * options. Defaults are filled into records, integer slots are checked and parsed, and
 * build_calc_request copies slots into a CalcRequest. The default-filling and request tests start
 * from fresh InputState records. build_calc_request is called on records that fill_input_defaults
 * never touched, so the expectations show how it treats raw, untrimmed slots.
 */
#include "kx/ui/shell/mode_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kx/ui/shell/calc_request.hpp"

namespace kx {
namespace {

using Items = std::vector<std::string>;

TEST(FindMode, MatchesTheExactIdOnly) {
    ASSERT_NE(find_mode("kdvCompare"), nullptr);
    // The pointer must be the table's own fifth entry, so reordering MODE_TABLE moves where
    // "kdvCompare" is found.
    EXPECT_EQ(find_mode("kdvCompare"), &MODE_TABLE[4]);
    // Lookup neither folds case nor trims spaces. The empty id finds nothing.
    for (const char* id : {"kdvcompare", "KDV", " kdv", ""})
        EXPECT_EQ(find_mode(id), nullptr) << id;
}

TEST(ListModeGroups, FiveGroupsInOrderOfFirstAppearance) {
    const std::vector<std::string_view> expected = {"KDV & Stopaj", "Kâr & Yüzde", "Faiz & Zaman",
                                                    "Diğer", "Faiz & Kredi"};
    // Groups come in the order of each one's first mode in MODE_TABLE, not sorted.
    EXPECT_EQ(list_mode_groups(), expected);
}

TEST(MODE_TABLE, ChoiceFieldsCarryOptionsAndTextFieldsNone) {
    for (const ModeSpec& mode : MODE_TABLE) {
        for (const FieldSpec& field : mode.fields) {
            // Both choice kinds count as a combo. A combo must list options and show no hint, and
            // every other kind must have a hint and no options.
            const bool combo =
                field.kind == FieldKind::Choice || field.kind == FieldKind::TenthsChoice;
            EXPECT_EQ(combo, !field.choices.empty()) << mode.id << " " << field.label;
            EXPECT_EQ(combo, field.hint.empty()) << mode.id << " " << field.label;
        }
    }
}

// After fill_input_defaults on a fresh record: the mode's secim, tevkifat_pay "1", all else empty.
TEST(FillInputDefaults, FreshRecordOfEveryMode) {
    // Modes missing from this map expect an empty secim.
    const std::map<std::string, std::string> secim = {
        {"kdv", "haric"},         {"fiyat", "haric"}, {"stopaj", "brut"},
        {"amortisman", "normal"}, {"doviz", "toTL"},  {"batch", "kdv"},
    };
    for (const ModeSpec& mode : MODE_TABLE) {
        InputState input;
        fill_input_defaults(input, mode.id);
        InputState expected;
        // tevkifat_pay gets "1" in every mode, including modes without a tevkifat field.
        expected.tevkifat_pay = "1";
        if (auto found = secim.find(std::string(mode.id)); found != secim.end()) {
            expected.secim = found->second;
        }
        EXPECT_EQ(input, expected) << mode.id;
    }
}

TEST(FillInputDefaults, KeepsWhatIsThereAndFillsPayForUnknownModes) {
    InputState spaced;
    spaced.secim = " ";
    spaced.birinci = "12";
    fill_input_defaults(spaced, "kdv");
    // A lone space counts as a value, so the kdv default "haric" does not replace it.
    EXPECT_EQ(spaced.secim, " ");
    EXPECT_EQ(spaced.birinci, "12");

    InputState unknown;
    // An id that differs only in case is an unknown mode: it gets no secim default, but the pay is
    // still filled.
    fill_input_defaults(unknown, "KDV");
    InputState expected;
    expected.tevkifat_pay = "1";
    EXPECT_EQ(unknown, expected);
}

TEST(CheckIntFields, AcceptsSignedIntegersAndReportsTheRestInOrder) {
    struct Case {
        InputSlot slot;
        const char* text;
        const char* message;  // null: accepted
    };
    // Each case sets one slot on an empty record. An empty slot is accepted. The case at the
    // lowest 32-bit int passes and the one just above the highest fails, so overflow is rejected.
    // A sign may lead but not stack, a lone sign fails, and a non-ASCII digit fails.
    const Case cases[] = {
        {InputSlot::Yil, " 12 ", nullptr},
        {InputSlot::Yil, "+7", nullptr},
        {InputSlot::Yil, "-3", nullptr},
        {InputSlot::Yil, "", nullptr},
        {InputSlot::Gun, "-2147483648", nullptr},
        {InputSlot::Ay, "3,5", "Ay: geçerli bir tam sayı girin"},
        {InputSlot::Gun, "2147483648", "Gün sayısı: geçerli bir tam sayı girin"},
        {InputSlot::Gun, "+-1", "Gün sayısı: geçerli bir tam sayı girin"},
        {InputSlot::Yil, "-", "Yıl: geçerli bir tam sayı girin"},
        {InputSlot::TevkifatPay, "٣", "Tevkifat payı: geçerli bir tam sayı girin"},
    };
    for (const Case& c : cases) {
        InputState input;
        // slot_text hands back a writable reference to the slot's string, so one table drives
        // every slot.
        slot_text(input, c.slot) = c.text;
        const std::vector<FieldError> errors = check_int_fields(input);
        if (c.message == nullptr) {
            EXPECT_TRUE(errors.empty()) << c.text;
        } else {
            // A rejected slot gives exactly one error for that slot, and its message starts with
            // the slot's label.
            EXPECT_EQ(errors, (std::vector<FieldError>{{c.slot, c.message}})) << c.text;
        }
    }

    InputState two;
    two.tevkifat_pay = "abc";
    two.yil = "x";
    // The errors come with TevkifatPay before Yil, although yil was set second.
    const std::vector<FieldError> errors = check_int_fields(two);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].slot, InputSlot::TevkifatPay);
    EXPECT_EQ(errors[1].slot, InputSlot::Yil);
}

TEST(ParseIntOrZero, ZeroForAnythingThatIsNotAnInteger) {
    // Surrounding spaces are trimmed before parsing.
    EXPECT_EQ(parse_int_or_zero(" -42 "), -42);
    EXPECT_EQ(parse_int_or_zero("2147483647"), 2147483647);
    // Trailing junk turns the whole text into zero, not into the value of its leading digits.
    EXPECT_EQ(parse_int_or_zero("12a"), 0);
    // Ten thousand nines overflow and give zero rather than a clamped number.
    EXPECT_EQ(parse_int_or_zero(std::string(10000, '9')), 0);
}

// Builds a record with only secim set, which is all the direction tests need.
InputState with_secim(std::string secim) {
    InputState input;
    input.secim = std::move(secim);
    return input;
}

TEST(BuildCalcRequest, CopiesTheSlotsUntrimmedAndParsesTheIntegers) {
    InputState input;
    input.birinci = " 1.234,56 ";
    input.ikinci = "x";
    input.oran = "20";
    input.tevkifat_kod = "4A";
    input.tevkifat_pay = "7";
    input.yil = "12a";
    input.ay = " 3 ";
    input.gun = "-5";
    const CalcRequest request = build_calc_request("tevkifat", input);
    // Text slots pass through exactly as typed, spaces and separators included.
    EXPECT_EQ(request.birinci, " 1.234,56 ");
    EXPECT_EQ(request.ikinci, "x");
    EXPECT_EQ(request.oran, "20");
    // The tevkifat code travels in the request's kod field.
    EXPECT_EQ(request.kod, "4A");
    EXPECT_TRUE(request.ekler.empty());
    EXPECT_EQ(request.tevkifat_pay, 7);
    // The integer slots use the same zero-on-failure parse: "12a" becomes 0 and " 3 " becomes 3,
    // with no error raised here.
    EXPECT_EQ(request.yil, 0);
    EXPECT_EQ(request.ay, 3);
    EXPECT_EQ(request.gun, -5);
}

TEST(BuildCalcRequest, DirectionChoicesAreComparedExactly) {
    // For kdv, a secim of exactly "dahil" replaces ikinci. Any other spelling leaves ikinci as
    // typed, and an unknown mode id leaves it empty.
    EXPECT_EQ(build_calc_request("kdv", with_secim("dahil")).ikinci, "dahil");
    InputState typed = with_secim("Dahil");
    typed.ikinci = "as typed";
    EXPECT_EQ(build_calc_request("kdv", typed).ikinci, "as typed");
    EXPECT_EQ(build_calc_request("KDV", with_secim("dahil")).ikinci, "");
    EXPECT_EQ(build_calc_request("fiyat", with_secim("dahil")).ikinci, "dahil");
    // stopaj and amortisman put a non-default choice in kod. stopaj's default "brut" leaves kod
    // empty.
    EXPECT_EQ(build_calc_request("stopaj", with_secim("netten")).kod, "netten");
    EXPECT_EQ(build_calc_request("stopaj", with_secim("brut")).kod, "");
    EXPECT_EQ(build_calc_request("amortisman", with_secim("azalan")).kod, "azalan");
    // doviz puts its direction in ekler. Anything but exactly "fromTL", empty included, becomes
    // "toTL".
    EXPECT_EQ(build_calc_request("doviz", with_secim("fromTL")).ekler, Items{"fromTL"});
    EXPECT_EQ(build_calc_request("doviz", with_secim("fromtl")).ekler, Items{"toTL"});
    EXPECT_EQ(build_calc_request("doviz", with_secim("")).ekler, Items{"toTL"});
}

TEST(BuildCalcRequest, ListsOfTheModesThatTakeThem) {
    InputState batch = with_secim("stopaj");
    // ek1 is split into lines with the CR dropped. Blank and whitespace-only lines are discarded
    // and each kept line is trimmed.
    batch.ek1 = "1.000;20\r\n\n  \n 2.000 ";
    const CalcRequest batch_request = build_calc_request("batch", batch);
    // batch's secim travels in kod.
    EXPECT_EQ(batch_request.kod, "stopaj");
    EXPECT_EQ(batch_request.ekler, (Items{"1.000;20", "2.000"}));

    InputState discounts;
    discounts.ek1 = "20; 10 | 5";
    // Discounts are split on both ';' and '|' and each piece is trimmed. A comma stays inside its
    // item, so "12,5" is one discount.
    EXPECT_EQ(build_calc_request("fiyat", discounts).ekler, (Items{"20", "10", "5"}));
    discounts.ek1 = "12,5";
    EXPECT_EQ(build_calc_request("discount", discounts).ekler, Items{"12,5"});
    discounts.ek1 = " ; | ";
    // Pieces that are empty after trimming are dropped, leaving no list at all.
    EXPECT_TRUE(build_calc_request("discount", discounts).ekler.empty());

    // compound always sends two items, even when both are empty.
    EXPECT_EQ(build_calc_request("compound", InputState{}).ekler, (Items{"", ""}));
    InputState period;
    period.ek1 = " 1.500 ";
    // donem sends ek1 untrimmed as its single item, while margin sends no list.
    EXPECT_EQ(build_calc_request("donem", period).ekler, Items{" 1.500 "});
    EXPECT_TRUE(build_calc_request("margin", period).ekler.empty());
}

}  // namespace
}  // namespace kx
