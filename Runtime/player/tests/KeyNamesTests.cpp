#include "Runtime/player/input/KeyNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

namespace
{
class KeyNamesTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateKeyNameMap(); }
    void TearDown() override { DestroyKeyNameMap(); }
};

TEST_F(KeyNamesTest, EveryNamedCodeRoundTripsAndExactlyTheListedCodesAreUnnamed)
{
    const std::pair<int32_t, int32_t> unnamedRanges[] = {{0, 7},     {10, 11},  {14, 18}, {20, 26},
                                                         {28, 31},   {37, 37},  {65, 90}, {123, 126},
                                                         {128, 159}, {297, 299}};
    std::set<int32_t> unnamed;
    for (const auto& [first, last] : unnamedRanges)
    {
        for (int32_t code = first; code <= last; ++code)
            unnamed.insert(code);
    }

    std::set<std::string> names;
    for (int32_t code = 0; code < kKeyCodeCount; ++code)
    {
        const std::string name = KeyCodeToName(code);
        EXPECT_EQ(name.empty(), unnamed.count(code) == 1) << code << " '" << name << "'";
        if (name.empty())
            continue;
        EXPECT_EQ(KeyNameToCode(name), code) << name;
        EXPECT_TRUE(names.insert(name).second) << "two codes named " << name;
    }
    EXPECT_EQ(names.size(), 478u);
}

TEST_F(KeyNamesTest, NamesConvertExactlyAndCaseSensitively)
{
    const struct
    {
        std::string_view name;
        int32_t code;
    } cases[] = {
        {"joystick 3 button 7", 397},
        {"joystick button 19", 349},
        {"joystick 1 button 0", 350},
        {"joystick 11 button 19", 569},
        {"mouse 6", 329},
        {"[+]", 270},
        {"enter", 271},
        {"return", 13},
        {"\"", 34},
        {"@", 64},
        {"\\", 92},
        {"`", 96},
        {"world 0", 160},
        {"world 95", 255},
        {"[9]", 265},
        {"page down", 281},
        {"f15", 296},
        {"numlock", 300},
        {"undo", 322},
        {"A", 0},
        {"Space", 0},
        {" a", 0},
        {"a ", 0},
        {"joystick 12 button 0", 0},
        {"joystick 01 button 0", 0},
        {"world 96", 0},
        {"%", 0},
        {"", 0},
        {std::string_view("a\0b", 3), 0},
    };
    for (const auto& [name, code] : cases)
        EXPECT_EQ(KeyNameToCode(name), code) << name;
}

TEST_F(KeyNamesTest, CodesOutsideTheTableOrWithoutANameGiveEmptyNames)
{
    const struct
    {
        int32_t code;
        const char* name;
    } cases[] = {
        {37, ""},
        {65, ""},
        {570, ""},
        {-1, ""},
        {0, ""},
        {13, "return"},
        {8, "backspace"},
        {266, "[.]"},
        {272, "equals"},
        {282, "f1"},
        {313, "alt gr"},
        {323, "mouse 0"},
        {330, "joystick button 0"},
    };
    for (const auto& [code, name] : cases)
        EXPECT_STREQ(KeyCodeToName(code), name) << code;
}

TEST(KeyNamesWithoutMapTest, NamesConvertToNoKeyBeforeTheMapIsBuiltAndAfterItIsFreed)
{
    EXPECT_EQ(KeyNameToCode("space"), 0);
    CreateKeyNameMap();
    EXPECT_EQ(KeyNameToCode("space"), 32);
    DestroyKeyNameMap();
    EXPECT_EQ(KeyNameToCode("space"), 0);
    EXPECT_STREQ(KeyCodeToName(32), "space");
}
} // namespace
