/*
 * Checks the number-to-text functions behind script formatting, from single values with an
 * optional format string up to composite strings with numbered placeholders. Each test walks a
 * table of inputs and expected texts, and bad formats are checked by the exception they raise. The
 * expected texts contain no locale-dependent variation: the decimal separator is a point and the
 * group separator a comma.
 */
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/format/NumberFormatting.h"

#include <array>
#include <limits>

namespace
{
namespace api = OxlenEngine;

class NumberFormattingTest : public ScriptApiTest
{
};

// Without a format string a float keeps at most seven significant digits and a double fifteen,
// with trailing zeros dropped. So 123456789.0f becomes 1.234568E+08, and 0.00001 also switches to
// the exponent form.
TEST_F(NumberFormattingTest, DefaultTextsAreTheShortestOfTheirPrecision)
{
    struct Case
    {
        std::string text;
        const char* expected;
    } cases[] = {
        {api::FormatSingle(0.1f), "0.1"},
        {api::FormatSingle(5.0f), "5"},
        {api::FormatSingle(-2.5f), "-2.5"},
        {api::FormatSingle(1.0f / 3.0f), "0.3333333"},
        {api::FormatSingle(123456789.0f), "1.234568E+08"},
        {api::FormatSingle(1e-5f), "1E-05"},
        {api::FormatSingle(std::numeric_limits<float>::quiet_NaN()), "NaN"},
        {api::FormatSingle(-std::numeric_limits<float>::infinity()), "-Infinity"},
        {api::FormatDouble(0.1), "0.1"},
        {api::FormatDouble(1.0 / 3.0), "0.333333333333333"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// A missing precision falls back to the specifier's default, two decimals for F and six for e. The
// exponent has at least three digits here, against two in the default text. D pads digits without
// counting the sign, so -42 with D4 gives -0042. The integer's second argument sets its width in
// bytes: -1 in hexadecimal gives eight digits for 4 and sixteen for 8. The letter's case carries
// over to the output.
TEST_F(NumberFormattingTest, StandardFormatStrings)
{
    struct Case
    {
        std::string text;
        const char* expected;
    } cases[] = {
        {api::FormatSingle(1.5f, "F"), "1.50"},
        {api::FormatSingle(1.26f, "F1"), "1.3"},
        {api::FormatSingle(-3.0f, "F0"), "-3"},
        {api::FormatDouble(1234567.891, "N2"), "1,234,567.89"},
        {api::FormatDouble(-1234.5, "N1"), "-1,234.5"},
        {api::FormatDouble(123.0, "N0"), "123"},
        {api::FormatDouble(1234.5678, "E2"), "1.23E+003"},
        {api::FormatDouble(0.00012, "e"), "1.200000e-004"},
        {api::FormatSingle(3.14159274f, "G3"), "3.14"},
        {api::FormatDouble(2.5, "g"), "2.5"},
        {api::FormatInteger(42, 4, "D5"), "00042"},
        {api::FormatInteger(-42, 4, "D4"), "-0042"},
        {api::FormatInteger(255, 4, "X"), "FF"},
        {api::FormatInteger(255, 4, "x4"), "00ff"},
        {api::FormatInteger(-1, 4, "X"), "FFFFFFFF"},
        {api::FormatInteger(-1, 8, "X"), "FFFFFFFFFFFFFFFF"},
        {api::FormatInteger(7, 4, ""), "7"},
        {api::FormatInteger(1234, 4, "N0"), "1,234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
}

// D and X are refused for floats although integers accept them. For integers, a trailing letter
// after the precision and a three-digit precision are refused as well. Each call sits in a lambda
// so that RaisedBy can run it and catch the exception.
TEST_F(NumberFormattingTest, UnknownSpecifiersAndIntegerOnlyFormatsOnFloatsRaise)
{
    const char* kRaised = "System.FormatException: Format specifier was invalid.";
    EXPECT_EQ(RaisedBy([] { api::FormatSingle(1.0f, "Q"); }), kRaised);
    EXPECT_EQ(RaisedBy([] { api::FormatSingle(1.0f, "D2"); }), kRaised);
    EXPECT_EQ(RaisedBy([] { api::FormatSingle(1.0f, "X"); }), kRaised);
    EXPECT_EQ(RaisedBy([] { api::FormatInteger(1, 4, "F2x"); }), kRaised);
    EXPECT_EQ(RaisedBy([] { api::FormatInteger(1, 4, "F123"); }), kRaised);
}

TEST_F(NumberFormattingTest, CompositeFormatting)
{
    // Four arguments of different kinds, so the valid placeholder indices are 0 to 3.
    const std::array<api::FormatArgument, 4> arguments = {api::FormatInteger32{1024}, 0.5f,
                                                          std::string("text"), 2.26};
    // A positive width pads on the left and a negative one on the right: 1024 in width 6 gets two
    // leading spaces. Doubled braces stand for literal ones, so three braces around 0 give the
    // number inside one pair. The part after the colon goes to the argument's own formatting,
    // hence 1024 with X gives 400.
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
    // Index 4 is one past the last argument. Only the exception type is compared, which leaves the
    // wording of the message open.
    EXPECT_NE(RaisedBy([&] { FormatComposite("{4}", arguments); }).find("System.FormatException"),
              std::string::npos);
}
} // namespace
