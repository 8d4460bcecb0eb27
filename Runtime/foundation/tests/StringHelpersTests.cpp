/*
 * Pins down the text helpers: formatting, comparison, integer and float parsing, joining,
 * trimming, splitting, version numbers and the copy buffer. Most tests feed a text to one function
 * and compare the result, using tables of cases where the edge cases are many. There are two ways
 * to read integers: ParseInteger refuses whatever is not a whole number in range, while
 * StringToInt takes what it can and clamps.
 */
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/strings/ParseInteger.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/foundation/strings/StringConversion.h"
#include "Runtime/foundation/strings/StringEditing.h"
#include "Runtime/foundation/strings/SystemCopyBuffer.h"
#include "Runtime/foundation/strings/VersionNumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

TEST(Format, FormatsAndCutsAtTheBuffer)
{
    EXPECT_EQ(Format("%s %i of %.2f", "step", 3, 4.5), "step 3 of 4.50");
    const std::string long20000(20000, 'q');
    EngineString cut = Format("%s", long20000.c_str());
    // 10239 characters is the longest result. The longer text is cut there, and a text of exactly
    // that length comes through whole.
    EXPECT_EQ(cut.size(), 10239u);
    EXPECT_EQ(cut, EngineString(10239, 'q'));
    EXPECT_EQ(Format("%s", std::string(10239, 'w').c_str()).size(), 10239u);
}

TEST(StringComparison, ComparesBytesAsUnsigned)
{
    EXPECT_TRUE(StartsWith("archive:/file", "archive:/"));
    EXPECT_TRUE(StartsWith("abc", ""));
    EXPECT_FALSE(StartsWith("ab", "abc"));
    EXPECT_FALSE(StartsWith("Abc", "abc"));

    EXPECT_EQ(CompareCaseSensitive("abc", "abc"), 0);
    EXPECT_EQ(CompareCaseSensitive("abd", "abc"), 1);
    // The shorter text's terminator counts as 0, so the difference is 0 - 'c'.
    EXPECT_EQ(CompareCaseSensitive("ab", "abc"), -'c');
    // As unsigned bytes this is 233 - 101 = 132. With signed characters the result would be
    // negative and the sort order would flip.
    EXPECT_EQ(CompareCaseSensitive("\xE9", "e"), 0xE9 - 'e');
    EXPECT_EQ(CompareCaseSensitive("a", "A"), 'a' - 'A');

    EXPECT_EQ(CompareIgnoreCase("BatchMode", "batchmode"), 0);
    EXPECT_EQ(CompareIgnoreCase("[", "{"), '[' - '{') << "only A-Z are mapped";
    EXPECT_EQ(CompareIgnoreCase("\xC9", "\xE9"), 0xC9 - 0xE9);
    // Compared after mapping to lower case: 'b' - 'a' is 1, where the raw bytes would give a
    // negative number.
    EXPECT_EQ(CompareIgnoreCase("B", "a"), 1);
    // A null text compares equal to an empty one.
    EXPECT_EQ(CompareIgnoreCase(nullptr, ""), 0);
}

// Only a whole decimal number of the type is taken: a stored "-1" never turns into the largest unsigned
// value, a value beyond the type is not clamped and trailing text is not cut off.
TEST(ParseInteger, TakesOnlyAWholeNumberOfTheType)
{
    EXPECT_EQ(ParseInteger<uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(ParseInteger<uint64_t>("-1"), std::nullopt);
    EXPECT_EQ(ParseInteger<uint64_t>("18446744073709551616"), std::nullopt);
    EXPECT_EQ(ParseInteger<int64_t>("-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(ParseInteger<int64_t>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(ParseInteger<int32_t>("-17"), -17);
    // 4294967297 is 2^32 + 1, which would turn into 1 if it were merely cut to 32 bits.
    EXPECT_EQ(ParseInteger<int32_t>("4294967297"), std::nullopt);
    EXPECT_EQ(ParseInteger<uint8_t>("255"), 255);
    EXPECT_EQ(ParseInteger<uint8_t>("256"), std::nullopt);
    for (const char* refused : {"", "-", "+5", " 5", "5 ", "5x", "0x10", "3.2", "1e3"})
        EXPECT_EQ(ParseInteger<int32_t>(refused), std::nullopt) << refused;
    // The view's end bounds the number, whatever follows it in memory.
    EXPECT_EQ(ParseInteger<int32_t>(std::string_view("1234", 2)), 12);
}

TEST(StringConversion, IntegersAndFloats)
{
    // Leading spaces are skipped and reading stops at the first character that is not a digit. A
    // text without a number gives 0, which cannot be told from a real 0.
    EXPECT_EQ(StringToInt("  -42abc"), -42);
    EXPECT_EQ(StringToInt("x"), 0);
    EXPECT_EQ(StringToInt("99999999999"), INT32_MAX);
    EXPECT_EQ(StringToInt("-99999999999"), INT32_MIN);
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToString(17), "17");

    struct Case
    {
        const char* text;
        float value;
        int32_t count;
    };
    // count is the number of characters used. Exponents are not read, so "1e5" gives 1 with one
    // character used. A lone "-" counts as no number and uses none.
    const Case cases[] = {
        {"12.5", 12.5f, 4}, {"-0.25x", -0.25f, 5}, {"+3", 3.0f, 2},  {"1e5", 1.0f, 1}, {".5", 0.5f, 2},
        {"7.", 7.0f, 2},    {"-", 0.0f, 0},        {"abc", 0.0f, 0}, {"0.1", 0.1f, 3}, {"", 0.0f, 0},
    };
    for (const Case& c : cases)
    {
        // Starts at -1, a value no row expects, so a call that never set the count would fail.
        int32_t count = -1;
        EXPECT_EQ(StringToFloat(c.text, &count), c.value) << c.text;
        EXPECT_EQ(count, c.count) << c.text;
    }
}

TEST(StringConversion, LongFloatTextsAreRoundedNotLost)
{
    const std::string thirds = "0." + std::string(400, '3');
    const std::string tiny = "-0." + std::string(399, '0') + "1";
    const std::string huge = "1" + std::string(400, '0') + ".5";
    const std::string wholeAndFraction = std::string(30, '0') + "2.5" + std::string(300, '0');
    struct Case
    {
        std::string text;
        float value;
    };
    // The digits go far beyond what a float can hold. 1 / 10^400 rounds to zero but keeps its
    // minus sign, and 10^400 becomes infinity.
    const Case cases[] = {
        {thirds, 1.0f / 3.0f},
        {tiny, -0.0f},
        {huge, std::numeric_limits<float>::infinity()},
        {"-" + huge, -std::numeric_limits<float>::infinity()},
        {wholeAndFraction, 2.5f},
        {"0." + std::string(400, '9'), 1.0f},
    };
    for (const Case& c : cases)
    {
        int32_t count = -1;
        const float value = StringToFloat(c.text.c_str(), &count);
        EXPECT_EQ(value, c.value) << c.text.substr(0, 20);
        // -0.0 and 0.0 compare equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text.substr(0, 20);
        // All characters must be used even where the later digits no longer affect the value.
        // Otherwise a caller would go on parsing in the middle of the number.
        EXPECT_EQ(count, static_cast<int32_t>(c.text.size())) << c.text.substr(0, 20);
    }
}

TEST(StringEditing, JoinConcatTrimAssign)
{
    EXPECT_EQ(JoinWithSeparator("Data", "/", "level0"), "Data/level0");
    // The separator appears only between two parts that both have text, so no stray "/" is left at
    // either end.
    EXPECT_EQ(JoinWithSeparator("", "/", "level0"), "level0");
    EXPECT_EQ(JoinWithSeparator("Data", "/", ""), "Data");
    EXPECT_EQ(ConcatTexts("res:", "Icon.png"), "res:Icon.png");

    EXPECT_EQ(TrimCharacters("   x  ", " "), "x");
    EXPECT_EQ(TrimCharacters("    ", " "), "");
    // The second argument is a set of characters to strip from both ends. The space between a and
    // b stays.
    EXPECT_EQ(TrimCharacters("\t a b\n", " \t\n"), "a b");

    const char text[] = "Managed/Data";
    EngineString target = "old";
    AssignRange(target, text, text + 7);
    EXPECT_EQ(target, "Managed");
    // An end before the start empties the target instead of being taken as a huge length.
    AssignRange(target, text + 7, text + 2);
    EXPECT_EQ(target, "");
}

TEST(StringEditing, SplitString)
{
    struct Case
    {
        const char* text;
        int32_t maximum;
        std::vector<std::string> pieces;
    };
    // Empty pieces are dropped, and a maximum of 0 or below sets no limit. When the limit is
    // reached, the rest is taken as it stands: "a,,b,c" with 2 gives "a" and then ",b,c", extra
    // separator included.
    const Case cases[] = {
        {"a,,b,c", 0, {"a", "b", "c"}},
        {"a,b,c", 2, {"a", "b,c"}},
        {"a,,b,c", 2, {"a", ",b,c"}},
        {",a,b,", -1, {"a", "b"}},
        {"a,b", 1, {"a,b"}},
        {"", 0, {}},
        {",,,", 0, {}},
        {"a,b,c", 3, {"a", "b", "c"}},
        {"a,", 2, {"a"}},
        {"a,b,c,d", 3, {"a", "b", "c,d"}},
    };
    for (const Case& c : cases)
    {
        // SplitString appends, so the element already there must survive and the comparison starts
        // at index 1.
        std::vector<EngineString> pieces{"kept"};
        SplitString(c.text, ',', pieces, c.maximum);
        std::vector<std::string> got;
        for (size_t i = 1; i < pieces.size(); ++i)
            got.emplace_back(pieces[i].c_str());
        EXPECT_EQ(pieces[0], "kept");
        EXPECT_EQ(got, c.pieces) << c.text << " maximum " << c.maximum;
    }
}

TEST(VersionNumber, PacksBinaryCodedDecimal)
{
    struct Case
    {
        const char* text;
        uint32_t number;
    };
    // From the top, the hex digits are two for the major number, one each for minor and patch, one
    // for the letter and three for the number after it. "5.2.1b12" gives 05, 2, 1, 6 and 012.
    // Without a letter the last four are 8000. Of "D4567" only 456 is kept, and a text that does
    // not begin with a digit gives 0.
    const Case cases[] = {
        {"5.2.1p3", 0x0521A003},
        {"5", 0x05008000},
        {"10.1", 0x10108000},
        {"19.1", 0x19108000},
        {"5.2.1b12", 0x05216012},
        {"5.2.", 0x05208000},
        {"5.", 0x05008000},
        {"4.6.9f1", 0x04698001},
        {"5.0.0a123", 0x05004123},
        {"5.0.0D4567", 0x05002456},
        {"5.3.0c1", 0x05300001},
        {"5.3x", 0x05300000},
        {"5.1.2R", 0x05128000},
        {"", 0},
        {"v5", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VersionStringToNumber(c.text), c.number) << c.text;
    // Null is accepted and gives 0, like a text with no version in it.
    EXPECT_EQ(VersionStringToNumber(nullptr), 0u);
}

TEST(SystemCopyBuffer, HoldsOneTextForTheProcess)
{
    SetSystemCopyBuffer("copied text");
    EngineString read = GetSystemCopyBuffer();
    // Changes the caller's copy, and the next read must still return the stored text.
    read += " changed";
    EXPECT_EQ(GetSystemCopyBuffer(), "copied text");
    SetSystemCopyBuffer("");
    EXPECT_EQ(GetSystemCopyBuffer(), "");
}
