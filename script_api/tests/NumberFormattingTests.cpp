#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/format/NumberFormatting.h"

#include <array>
#include <limits>

namespace
{
using namespace OxlenEngine;

class NumberFormattingTest : public ScriptApiTest
{
};

TEST_F(NumberFormattingTest, DefaultTextsAreTheShortestOfTheirPrecision)
{
    struct Case
    {
        std::string text;
        const char* expected;
    } cases[] = {
        {FormatSingle(0.1f), "0.1"},
        {FormatSingle(5.0f), "5"},
        {FormatSingle(-2.5f), "-2.5"},
        {FormatSingle(1.0f / 3.0f), "0.3333333"},
        {FormatSingle(123456789.0f), "1.234568E+08"},
        {FormatSingle(1e-5f), "1E-05"},
        {FormatSingle(std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {FormatSingle(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {FormatDouble(0.1), "0.1"},
        {FormatDouble(1.0 / 3.0), "0.333333333333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST_F(NumberFormattingTest, StandardFormatStrings)
{
    struct Case
    {
        std::string text;
        const char* expected;
    } cases[] = {
        {FormatSingle(1.5f, "F"), "1.50"},
        {FormatSingle(1.26f, "F1"), "1.3"},
        {FormatSingle(-3.0f, "F0"), "-3"},
        {FormatDouble(1234567.891, "N2"), "1,234,567.89"},
        {FormatDouble(-1234.5, "N1"), "-1,234.5"},
        {FormatDouble(123.0, "N0"), "123"},
        {FormatDouble(1234.5678, "E2"), "1.23E+003"},
        {FormatDouble(0.00012, "e"), "1.200000e-004"},
        {FormatSingle(3.14159274f, "G3"), "3.14"},
        {FormatDouble(2.5, "g"), "2.5"},
        {FormatInteger(42, 4, "D5"), "00042"},
        {FormatInteger(-42, 4, "D4"), "-0042"},
        {FormatInteger(255, 4, "X"), "FF"},
        {FormatInteger(255, 4, "x4"), "00ff"},
        {FormatInteger(-1, 4, "X"), "FFFFFFFF"},
        {FormatInteger(-1, 8, "X"), "FFFFFFFFFFFFFFFF"},
        {FormatInteger(7, 4, ""), "7"},
        {FormatInteger(1234, 4, "N0"), "1,234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

TEST_F(NumberFormattingTest, UnknownSpecifiersAndIntegerOnlyFormatsOnFloatsRaise)
{
    const char* kRaised = "System.FormatException: Format specifier was invalid.";
    EXPECT_EQ(RaisedBy([] { FormatSingle(1.0f, "Q"); }), kRaised);
    EXPECT_EQ(RaisedBy([] { FormatSingle(1.0f, "D2"); }), kRaised);
    EXPECT_EQ(RaisedBy([] { FormatSingle(1.0f, "X"); }), kRaised);
    EXPECT_EQ(RaisedBy([] { FormatInteger(1, 4, "F2x"); }), kRaised);
    EXPECT_EQ(RaisedBy([] { FormatInteger(1, 4, "F123"); }), kRaised);
}

TEST_F(NumberFormattingTest, CompositeFormatting)
{
    const std::array<FormatArgument, 4> arguments = {FormatInteger32{1024}, 0.5f, std::string("text"), 2.26};
    struct Case
    {
        const char* format;
        const char* expected;
    } cases[] = {
        {"{0} x {1}", "1024 x 0.5"},    {"[{0,6}]", "[  1024]"}, {"[{2,-6}]", "[text  ]"},
        {"{1:F3} {3:F1}", "0.500 2.3"}, {"{0:X}", "400"},        {"{{{0}}}", "{1024}"},
        {"{2}{2}", "texttext"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatComposite(c.format, arguments), c.expected) << c.format;

    for (const char* malformed : {"{", "{0", "}", "{x}", "{0,}", "{0:F2"})
        EXPECT_EQ(RaisedBy([&] { FormatComposite(malformed, arguments); }),
                  "System.FormatException: Input string was not in a correct format.")
            << malformed;
    EXPECT_NE(RaisedBy([&] { FormatComposite("{4}", arguments); }).find("System.FormatException"),
              std::string::npos);
}
} // namespace
