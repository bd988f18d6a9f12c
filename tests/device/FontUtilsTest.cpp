/*
 * Checks that a number is written into a caller's string with the chosen separator between groups
 * of three digits, counted from the right.
 */
#include "device/FontUtils.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

TEST(FontUtilsTest, SeparatorBetweenGroupsOfThreeFromTheRight) {
    struct Case {
        uint64_t number;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {12, "12"},
        {123, "123"},
        {999, "999"},
        {1000, "1,000"},
        {12345, "12,345"},
        {100000, "100,000"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {std::numeric_limits<uint64_t>::max(), "18,446,744,073,709,551,615"},
    };
    for (const Case& c : cases) {
        // Starting with text in the string shows that numFormat replaces it: 7 must give "7", not
        // the old text with 7 added.
        std::string out = "left over from before";
        FontUtils::numFormat(out, c.number, ',');
        EXPECT_EQ(out, c.text) << c.number;
    }
}

TEST(FontUtilsTest, AnySeparatorCharacter) {
    std::string out;
    FontUtils::numFormat(out, 9876543, '.');
    EXPECT_EQ(out, "9.876.543");
}
