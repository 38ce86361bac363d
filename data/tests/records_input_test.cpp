/*
 * Tests the JSON form of InputState, thirteen text slots plus field errors. input_state_to_json
 * writes every slot as a string under its own name and never writes field errors.
 * input_state_from_json accepts an object carrying all thirteen names with string values, ignoring
 * other members, or an array of exactly thirteen strings in slot order. Anything else is refused
 * and left unchanged. The clone helpers make deep, independent copies.
 */
#include <gtest/gtest.h>

#include <kx/data.hpp>

#include "input_record_json.hpp"

namespace {

using nlohmann::json;

// Each slot gets a value built from its own name, so a test can see which member each slot was
// read from.
json full_input_object() {
    json object = json::object();
    for (const char* name : {"birinci", "ikinci", "oran", "ek1", "ek2", "ek3", "ek4",
                             "tevkifat_pay", "tevkifat_kod", "yil", "ay", "gun", "secim"}) {
        object[name] = std::string("v-") + name;
    }
    return object;
}

TEST(InputRecordJson, NewRecordWritesThirteenEmptyStringsInKeyOrder) {
    const json written = kx::input_state_to_json(kx::InputState{});
    // The keys appear in sorted order because nlohmann::json orders object members by key; each
    // slot of a fresh state is empty.
    EXPECT_EQ(written.dump(),
              R"({"ay":"","birinci":"","ek1":"","ek2":"","ek3":"","ek4":"","gun":"","ikinci":"",)"
              R"("oran":"","secim":"","tevkifat_kod":"","tevkifat_pay":"","yil":""})");
}

TEST(InputRecordJson, RoundTripKeepsTextsAndDropsFieldErrors) {
    kx::InputState state;
    for (kx::InputSlot slot : kx::ALL_INPUT_SLOTS) {
        // Gives every slot a distinct text taken from its enum value; the lines after this
        // overwrite a few with padding, newlines and non-ASCII letters to show that texts are kept
        // byte for byte.
        kx::slot_text(state, slot) = "s" + std::to_string(static_cast<int>(slot));
    }
    state.birinci = "  1.234,56 ";
    state.ek1 = "100\n200,5\nçğıöşü İ";
    state.secim = "";
    state.field_errors = {{kx::InputSlot::Yil, "Yıl: geçerli bir tam sayı girin"}};

    const json written = kx::input_state_to_json(state);
    EXPECT_FALSE(written.contains("field_errors"));
    auto without_errors = state;
    without_errors.field_errors.clear();
    // Equal output with and without field errors proves they leave no trace in the JSON.
    EXPECT_EQ(written, kx::input_state_to_json(without_errors));

    const auto read = kx::input_state_from_json(written);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, without_errors);
}

TEST(InputRecordJson, ObjectWithExtraMembersReads) {
    json object = full_input_object();
    // A member named field_errors is ignored like the other extras, so reading never restores
    // errors.
    object["field_errors"] = json::array({"x"});
    object["count"] = 5;
    object["nested"] = {{"a", 1}};
    const auto read = kx::input_state_from_json(object);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tevkifat_kod, "v-tevkifat_kod");
    EXPECT_EQ(read->secim, "v-secim");
    EXPECT_TRUE(read->field_errors.empty());
}

// Refused are: a missing name, a name with different capitals, a non-string slot value, an array
// of twelve or fourteen items or holding a number, and any value that is not an object or array.
TEST(InputRecordJson, RefusedValues) {
    const auto with = [](const char* name, json value) {
        json object = full_input_object();
        object[name] = std::move(value);
        return object;
    };
    json missing = full_input_object();
    missing.erase("secim");
    json wrong_case = full_input_object();
    wrong_case.erase("birinci");
    wrong_case["Birinci"] = "x";

    json thirteen = json::array();
    for (int i = 0; i < 13; ++i) thirteen.push_back(std::to_string(i));
    json twelve = thirteen;
    twelve.erase(twelve.size() - 1);
    json fourteen = thirteen;
    fourteen.push_back("x");
    json with_number = thirteen;
    with_number[5] = 5;

    const std::vector<std::pair<const char*, json>> cases = {
        {"missing secim", missing},
        {"Birinci spelt with a capital", wrong_case},
        {"yil as a number", with("yil", 2024)},
        {"slot null", with("oran", nullptr)},
        {"slot true", with("ay", true)},
        {"slot object", with("ek2", json::object())},
        {"twelve strings", twelve},
        {"fourteen strings", fourteen},
        {"array with a number", with_number},
        {"string", "birinci"},
        {"number", 13},
        {"boolean", false},
        {"null", nullptr},
    };
    for (const auto& [name, value] : cases) {
        // The copy lets the loop check that a refused read leaves its argument untouched.
        const json before = value;
        EXPECT_FALSE(kx::input_state_from_json(value)) << name;
        EXPECT_EQ(value, before) << name;
    }
}

TEST(InputRecordJson, StringOfDigitsAndArrayFormRead) {
    json object = full_input_object();
    object["yil"] = "2024";
    EXPECT_EQ(kx::input_state_from_json(object)->yil, "2024");

    json array = json::array();
    for (const char* text : {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"}) {
        array.push_back(text);
    }
    // Positions follow the order of names in full_input_object: the first string goes to birinci,
    // the eighth ("h") to tevkifat_pay and the thirteenth to secim.
    const auto read = kx::deserialize_input_state(std::move(array));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->birinci, "a");
    EXPECT_EQ(read->tevkifat_pay, "h");
    EXPECT_EQ(read->secim, "m");
}

TEST(InputRecordJson, ClonesAreIndependent) {
    kx::InputState state;
    state.oran = "20";
    state.field_errors = {{kx::InputSlot::Gun, "Gün sayısı: geçerli bir tam sayı girin"},
                          {kx::InputSlot::Ay, "Ay: geçerli bir tam sayı girin"}};
    // Changing the copy's rate and its first error message leaves the original as it was, so the
    // copy shares no storage with it.
    auto copy = kx::clone_input_state(state);
    EXPECT_EQ(copy, state);
    copy.oran = "18";
    copy.field_errors[0].message = "x";
    EXPECT_EQ(state.oran, "20");
    EXPECT_EQ(state.field_errors[0].message, "Gün sayısı: geçerli bir tam sayı girin");
    EXPECT_EQ(kx::clone_field_errors(state.field_errors), state.field_errors);
}

}  // namespace
