#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using namespace Morrowcart;
namespace Texts = Morrowcart::StateTexts;

bool HoldsColonOrSemicolon(std::string_view text)
{
    return text.find(':') != std::string_view::npos || text.find(';') != std::string_view::npos;
}

TEST(StateTextsTest, TheSaveFormatsFixedTextsKeepItsConstraints)
{
    EXPECT_EQ(Texts::kTokenSeparator.size(), 1u);
    EXPECT_EQ(Texts::kListSeparator.size(), 1u);
    EXPECT_NE(Texts::kTokenSeparator, Texts::kListSeparator);
    EXPECT_TRUE(HoldsColonOrSemicolon(Texts::kRecordSeparator));
    EXPECT_TRUE(HoldsColonOrSemicolon(Texts::kFieldSeparator));
    EXPECT_FALSE(HoldsColonOrSemicolon(Texts::kExampleHeaderDate));
    EXPECT_FALSE(HoldsColonOrSemicolon(Texts::kGenerationLead));
    EXPECT_FALSE(HoldsColonOrSemicolon(FormatHeaderDate(std::time(nullptr))));
    for (std::string_view escape : {Texts::kEscapeText1, Texts::kEscapeText2, Texts::kEscapedLead})
    {
        EXPECT_FALSE(HoldsColonOrSemicolon(escape)) << escape;
        EXPECT_TRUE(escape.starts_with(Texts::kEscapeLead)) << escape;
    }
    EXPECT_FALSE(HoldsColonOrSemicolon(Texts::kEndMarker));
    const std::string primary(Texts::kPrimaryFileName);
    EXPECT_NE(primary, std::string(Texts::kBaseName) + std::string(Texts::kCurrentSuffix));
    EXPECT_NE(primary, std::string(Texts::kBaseName) + std::string(Texts::kPreviousSuffix));
    EXPECT_NE(Texts::kCurrentSuffix, Texts::kPreviousSuffix);
}

TEST(SaveTextFormatTest, EscapingRemovesSeparatorsAndReadsBackEveryText)
{
    const std::string texts[] = {"",   ":",       ";",  "a:b;c", "%",        "%c",          "%s",
                                 "%p", "%%c;:%s", "::", "%pc",   "Ysolde ü", "%c%s%p:;end", "x%"};
    for (const std::string& text : texts)
    {
        const std::string escaped = Escape(text);
        EXPECT_FALSE(HoldsColonOrSemicolon(escaped)) << text;
        EXPECT_EQ(Unescape(escaped), text) << text;
    }
}

TEST(SaveTextFormatTest, ValuesAreWrittenInTheInvariantCulture)
{
    struct Case
    {
        StoredValue value;
        const char* text;
        std::string_view tag;
    } cases[] = {
        {int32_t{-42}, "-42", Texts::kIntTag},
        {0.1f, "0.1", Texts::kFloatTag},
        {16777216.0f, "1.677722E+07", Texts::kFloatTag},
        {12345678.0f, "1.234568E+07", Texts::kFloatTag},
        {-2.5f, "-2.5", Texts::kFloatTag},
        {true, "True", Texts::kBoolTag},
        {false, "False", Texts::kBoolTag},
        {std::string("a;b"), "a;b", Texts::kStringTag},
        {std::monostate{}, "", std::string_view()},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ValueText(c.value), c.text);
        EXPECT_EQ(TypeTag(c.value), c.tag) << c.text;
    }
}

TEST(SaveTextFormatTest, ValueFromTextReadsEachTagAndRefusesWhatDoesNotParse)
{
    struct Case
    {
        std::string_view tag;
        const char* text;
        ValueParse outcome;
        StoredValue value;
    } cases[] = {
        {Texts::kStringTag, "x:y", ValueParse::kParsed, std::string("x:y")},
        {Texts::kIntTag, "-7", ValueParse::kParsed, int32_t{-7}},
        {Texts::kIntTag, "12x", ValueParse::kBadValue, {}},
        {Texts::kIntTag, "", ValueParse::kBadValue, {}},
        {Texts::kIntTag, "99999999999", ValueParse::kBadValue, {}},
        {Texts::kBoolTag, "tRUE", ValueParse::kParsed, true},
        {Texts::kBoolTag, "false", ValueParse::kParsed, false},
        {Texts::kBoolTag, "yes", ValueParse::kBadValue, {}},
        {Texts::kFloatTag, "1.677722E+07", ValueParse::kParsed, 16777220.0f},
        {Texts::kFloatTag, "0.1", ValueParse::kParsed, 0.1f},
        {Texts::kFloatTag, "0,1", ValueParse::kBadValue, {}},
        {Texts::kFloatTag, "inf", ValueParse::kBadValue, {}},
        {Texts::kFloatTag, "Infinity", ValueParse::kParsed, INFINITY},
    };
    for (const Case& c : cases)
    {
        StoredValue value;
        EXPECT_EQ(ValueFromText(c.tag, c.text, value), c.outcome) << c.tag << " " << c.text;
        if (c.outcome == ValueParse::kParsed)
        {
            EXPECT_EQ(value, c.value) << c.tag << " " << c.text;
        }
    }
    ReportCapture reports;
    StoredValue value = int32_t{3};
    EXPECT_EQ(ValueFromText("System.Int64", "5", value), ValueParse::kUnknownTag);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(value));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, std::string(Texts::kUnknownTagLog) + "System.Int64");
}

TEST(SaveTextFormatTest, AFloatOfEightDigitsReadsBackRoundedToSeven)
{
    StoredValue value;
    ASSERT_EQ(ValueFromText(Texts::kFloatTag, ValueText(1.2345678f), value), ValueParse::kParsed);
    EXPECT_EQ(std::get<float>(value), 1.234568f);
}

TEST(SaveTextFormatTest, HeaderDatesParseInOrderAndRefuseOtherForms)
{
    const std::optional<int64_t> earlier = ParseHeaderDate("2026-12-17 19.51.21");
    const std::optional<int64_t> later = ParseHeaderDate("2026-12-18 01.00.00");
    ASSERT_TRUE(earlier && later);
    EXPECT_LT(*earlier, *later);
    EXPECT_EQ(ParseHeaderDate(FormatHeaderDate(std::time(nullptr))).has_value(), true);
    for (const char* text : {"", "2026-12-17 19:51:21", "2026-13-17 19.51.21", "2026-12-17 19.51.2x",
                             "-026-12-17 19.51.21", "2026-12-17 19.51.210"})
        EXPECT_FALSE(ParseHeaderDate(text).has_value()) << text;
}

TEST(SaveTextFormatTest, SaveHeadersCarryAGenerationThatOrdersThemBeforeTheirDates)
{
    const std::string stamped = WithGeneration(EncodeSaveText({}, "2026-12-17 19.51.21"), 41);
    EXPECT_EQ(stamped.substr(0, stamped.find(Texts::kRecordSeparator)), "2026-12-17 19.51.21 #41");
    // Stamping again replaces the generation.
    EXPECT_EQ(WithGeneration(stamped, 42), WithGeneration(EncodeSaveText({}, "2026-12-17 19.51.21"), 42));
    EXPECT_TRUE(IsCompleteSaveText(stamped));

    const std::optional<SaveOrder> older = ParseSaveHeader("2026-12-17 19.51.21");
    ASSERT_TRUE(older);
    EXPECT_FALSE(older->generation.has_value());
    const std::optional<SaveOrder> first = ParseSaveHeader("2026-12-18 01.00.00 #1");
    const std::optional<SaveOrder> second = ParseSaveHeader("2026-12-17 23.30.00 #2");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->generation, 1u);
    EXPECT_TRUE(IsLaterSave(*second, *first));
    EXPECT_FALSE(IsLaterSave(*first, *second));
    EXPECT_TRUE(IsLaterSave(*first, *older));
    EXPECT_FALSE(IsLaterSave(*older, *second));
    EXPECT_TRUE(IsLaterSave(*ParseSaveHeader("2026-12-18 01.00.00"), *older));
    for (const char* text : {"2026-12-17 19.51.21 #", "2026-12-17 19.51.21 #-1", "2026-12-17 19.51.21 #1x",
                             "2026-12-17 19.51.21 #18446744073709551616", "yesterday #1", " #1"})
        EXPECT_FALSE(ParseSaveHeader(text).has_value()) << text;
}

TEST(SaveTextFormatTest, ManyRecordsOfAnotherFieldCountAreCountedInOneLine)
{
    std::string text = "2026-12-17 19.51.21";
    for (int record = 0; record < 100000; ++record)
        text += Texts::kRecordSeparator;
    text += "a:1:System.Int32";
    text += Texts::kRecordSeparator;
    text += Texts::kEndMarker;
    StoredValues values;
    std::string refusal;
    ReportCapture reports;
    ASSERT_TRUE(ParseSaveText(text, "many", ParseReports::kWarn, values, refusal));
    ASSERT_EQ(reports.Reports().size(), 9u);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(reports.Reports()[i].text,
                  std::string(Texts::kFieldCountLog1) + "1" + std::string(Texts::kFieldCountLog2));
    // The header, 99,999 empty records and the end marker: 100,001 records skipped.
    EXPECT_EQ(reports.Reports()[8].text, std::string(Texts::kFieldCountSummaryLog1) + "99993" +
                                             std::string(Texts::kFieldCountSummaryLog2));
    EXPECT_EQ(reports.Reports()[8].mode, static_cast<uint32_t>(kReportScriptWarning));
    EXPECT_EQ(values.Size(), 1u);
}
} // namespace
