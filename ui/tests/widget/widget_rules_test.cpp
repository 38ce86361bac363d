/*
 * Checks the rules behind the widget window, with no window drawn. The rules cover which stored
 * size the window starts from, when a new size or position is worth storing, where a drag moves
 * the window, and how keypad keys edit a text. Each test runs a table of inputs against expected
 * outputs, including values that are not finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "widget/widget_geometry.hpp"
#include "widget/widget_keypad.hpp"

namespace kx::widget {
namespace {

// NaN and INF check that values which are not finite are refused or fall back, rather than being
// stored.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float INF = std::numeric_limits<float>::infinity();

WidgetSettings sized(float width, float height, bool compact = false) {
    WidgetSettings settings;
    settings.genislik = width;
    settings.yukseklik = height;
    settings.kompakt = compact;
    return settings;
}

TEST(WidgetSizeBase, StoredSizeOnlyWithinBoundsAndNeverInTheCompactForm) {
    struct Case {
        WidgetSettings settings;
        Vec2 base;
    };
    // The cases accept 200 x 160 and 1200 x 900. They reject any size one point past either width
    // limit or past a height of 900, and any size that is not finite; those fall back to 340 x
    // 430. The compact form always takes 220 x 160, even when the stored values are not numbers.
    const Case cases[] = {
        {sized(500, 600), {500, 600}},       {sized(200, 160), {200, 160}},
        {sized(1200, 900), {1200, 900}},     {sized(1300, 500), {340, 430}},
        {sized(1201, 500), {340, 430}},      {sized(199, 500), {340, 430}},
        {sized(500, 901), {340, 430}},       {sized(NaN, 500), {340, 430}},
        {sized(500, INF), {340, 430}},       {sized(500, 600, true), {220, 160}},
        {sized(NaN, NaN, true), {220, 160}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(widget_size_base(c.settings), c.base)
            << c.settings.genislik << " x " << c.settings.yukseklik;
    }
}

TEST(WidgetSizeToStore, ChangesOfMoreThanTwoPointsAreStoredClamped) {
    const Vec2 base{340, 430};
    // A change of exactly two points on each side is not stored, while three points is. Against
    // the compact base, 221 x 125 is stored with its height raised to the 160 minimum and its
    // width kept as it is.
    EXPECT_FALSE(size_to_store(base, {342, 428}));
    EXPECT_EQ(size_to_store(base, {343, 430}), (Vec2{343, 430}));
    EXPECT_EQ(size_to_store(base, {150, 430}), (Vec2{200, 430}));
    EXPECT_EQ(size_to_store(base, {340, 1000}), (Vec2{340, 900}));
    EXPECT_EQ(size_to_store({220, 160}, {221, 125}), (Vec2{221, 160}));
    EXPECT_FALSE(size_to_store(base, {NaN, 500}));
}

TEST(WidgetPosition, BoundAndOnePointThreshold) {
    // The bound is 10000 either way and includes its ends: -10000 and 10000 are storable.
    EXPECT_TRUE(is_storable_position(-10000, 10000));
    EXPECT_FALSE(is_storable_position(12000, 40));
    EXPECT_FALSE(is_storable_position(NaN, 40));

    using Pos = std::pair<float, float>;
    EXPECT_EQ(position_to_store(std::nullopt, {12, 40}), (Pos{12, 40}));
    // A move of one point on each axis is not stored, while 1.5 points is.
    EXPECT_FALSE(position_to_store(Pos{12, 40}, {13, 39}));
    EXPECT_EQ(position_to_store(Pos{12, 40}, {13.5f, 40}), (Pos{13.5f, 40}));
    EXPECT_FALSE(position_to_store(std::nullopt, {12000, 40}));
    // A stored position that is not a number differs from every real one.
    EXPECT_EQ(position_to_store(Pos{NaN, 40}, {12, 40}), (Pos{12, 40}));
}

TEST(WidgetDragTarget, FollowsThePointerWithinTheBound) {
    using Pos = std::pair<float, float>;
    // The two pairs are added: 100 + 120 and 50 + 40. Past the bound the result stops at ±10000,
    // and an offset that is not finite leaves the first pair unchanged.
    EXPECT_EQ(drag_target({100, 50}, {120, 40}), (Pos{220, 90}));
    EXPECT_EQ(drag_target({9000, -9000}, {5000, -5000}), (Pos{10000, -10000}));
    EXPECT_EQ(drag_target({100, 50}, {NaN, INF}), (Pos{100, 50}));
}

TEST(WidgetKeypad, KeysApplyInOrder) {
    struct Case {
        std::string before;
        std::vector<WidgetKey> keys;
        std::string after;
    };
    // Keys apply left to right. A code point above ASCII, such as 0x20BA, is appended as its UTF-8
    // bytes.
    const Case cases[] = {
        {"", {'1', '2', ',', '5'}, "12,5"},
        {"", {KEY_BACKSPACE}, ""},
        {"12", {KEY_BACKSPACE, '7'}, "17"},
        {"12,5", {KEY_CLEAR, '3'}, "3"},
        {"", {0x20BA, '1'}, "\u20BA1"},
        // A character of several bytes goes whole, whatever its length.
        {"1\u00E7", {KEY_BACKSPACE}, "1"},
        {"1\u20BA", {KEY_BACKSPACE}, "1"},
        {"1\U0001F600", {KEY_BACKSPACE}, "1"},
        {"\u00E7\u00E7", {KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE}, ""},
        // Bytes that form no character are removed one at a time.
        {"1\x80\x80", {KEY_BACKSPACE}, "1\x80"},
        {"1\xE2\x82", {KEY_BACKSPACE}, "1\xE2"},
    };
    for (const Case& c : cases) {
        std::string text = c.before;
        apply_keys(text, c.keys);
        EXPECT_EQ(text, c.after) << c.before;
    }
}

}  // namespace
}  // namespace kx::widget
