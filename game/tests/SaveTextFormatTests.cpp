/*
 * Pins the text form of a save: which characters its fixed texts may hold, how texts are escaped,
 * how values become text with a type tag and come back, and how headers put two saves in order.
 * The tests call the conversion functions directly, without files or a fixture, and several run a
 * table of cases through one function. Where a log line is expected, a ReportCapture is created
 * before the call so that the reports can be counted and compared.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/StateTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

bool HoldsColonOrSemicolon(std::string_view text)
{
    return text.find(':') != std::string_view::npos || text.find(';') != std::string_view::npos;
}

TEST(StateTextsTest, TheSaveFormatsFixedTextsKeepItsConstraints)
{
    EXPECT_EQ(Morrowcart::StateTexts::kTokenSeparator.size(), 1u);
    EXPECT_EQ(Morrowcart::StateTexts::kListSeparator.size(), 1u);
    EXPECT_NE(Morrowcart::StateTexts::kTokenSeparator, Morrowcart::StateTexts::kListSeparator);
    // Each of these separators holds a colon or a semicolon and escaped text holds neither, so a
    // stored text can't be taken for the end of a field or record. A separator made of other
    // characters would lose that protection.
    EXPECT_TRUE(HoldsColonOrSemicolon(Morrowcart::StateTexts::kRecordSeparator));
    EXPECT_TRUE(HoldsColonOrSemicolon(Morrowcart::StateTexts::kFieldSeparator));
    // The date and the generation stand before the first record separator, so a colon in them, as
    // in a usual clock time, could cut the header short.
    EXPECT_FALSE(HoldsColonOrSemicolon(Morrowcart::StateTexts::kExampleHeaderDate));
    EXPECT_FALSE(HoldsColonOrSemicolon(Morrowcart::StateTexts::kGenerationLead));
    EXPECT_FALSE(HoldsColonOrSemicolon(Morrowcart::FormatHeaderDate(std::time(nullptr))));
    for (std::string_view escape :
         {Morrowcart::StateTexts::kEscapeText1, Morrowcart::StateTexts::kEscapeText2,
          Morrowcart::StateTexts::kEscapedLead})
    {
        EXPECT_FALSE(HoldsColonOrSemicolon(escape)) << escape;
        EXPECT_TRUE(escape.starts_with(Morrowcart::StateTexts::kEscapeLead)) << escape;
    }
    EXPECT_FALSE(HoldsColonOrSemicolon(Morrowcart::StateTexts::kEndMarker));
    // The primary name must differ from the base name with either suffix, and the suffixes from
    // each other, or two of the names would mean the same file.
    const std::string primary(Morrowcart::StateTexts::kPrimaryFileName);
    EXPECT_NE(primary, std::string(Morrowcart::StateTexts::kBaseName) +
                           std::string(Morrowcart::StateTexts::kCurrentSuffix));
    EXPECT_NE(primary, std::string(Morrowcart::StateTexts::kBaseName) +
                           std::string(Morrowcart::StateTexts::kPreviousSuffix));
    EXPECT_NE(Morrowcart::StateTexts::kCurrentSuffix, Morrowcart::StateTexts::kPreviousSuffix);
}

TEST(SaveTextFormatTest, EscapingRemovesSeparatorsAndReadsBackEveryText)
{
    // The hard inputs already look like escapes. Unescaping "%c" gives a colon, so Escape has to
    // change the percent sign as well, or the text "%c" would come back as ":".
    const std::string texts[] = {"",   ":",       ";",  "a:b;c", "%",        "%c",          "%s",
                                 "%p", "%%c;:%s", "::", "%pc",   "Ysolde ü", "%c%s%p:;end", "x%"};
    for (const std::string& text : texts)
    {
        const std::string escaped = Morrowcart::Escape(text);
        EXPECT_FALSE(HoldsColonOrSemicolon(escaped)) << text;
        EXPECT_EQ(Morrowcart::Unescape(escaped), text) << text;
    }
}

TEST(SaveTextFormatTest, UnescapingTextNotEscapedHereReadsEachMarkOnce)
{
    // A file's texts may hold marks no escape made: each mark becomes its character once, and a character a
    // mark gives back never starts another mark.
    const std::pair<const char*, const char*> cases[] = {
        {"%pc", "%c"}, {"%ps", "%s"}, {"%pp", "%p"}, {"%%c", "%:"},  {"%%", "%%"},     {"%", "%"},
        {"%x", "%x"},  {"a%", "a%"},  {"%c%", ":%"}, {"%s%c", ";:"}, {"%p%pc", "%%c"}, {"%%%s", "%%;"},
    };
    // In "%pc" the mark "%p" gives "%" and the "c" is then plain text; replacing marks in several
    // passes could turn that result into a colon. In "%%c" the first percent sign starts no mark
    // and stays, and the "%c" behind it gives the colon.
    for (const auto& [text, unescaped] : cases)
        EXPECT_EQ(Morrowcart::Unescape(text), unescaped) << text;
}

// Floats get at most seven significant digits, a decimal point and, when large, an exponent:
// 16777216 becomes 1.677722E+07. The form must not follow the player's locale, because a decimal
// comma is refused on reading.
TEST(SaveTextFormatTest, ValuesAreWrittenInTheInvariantCulture)
{
    struct Case
    {
        Morrowcart::StoredValue value;
        const char* text;
        std::string_view tag;
    } cases[] = {
        {int32_t{-42}, "-42", Morrowcart::StateTexts::kIntTag},
        {0.1f, "0.1", Morrowcart::StateTexts::kFloatTag},
        {16777216.0f, "1.677722E+07", Morrowcart::StateTexts::kFloatTag},
        {12345678.0f, "1.234568E+07", Morrowcart::StateTexts::kFloatTag},
        {-2.5f, "-2.5", Morrowcart::StateTexts::kFloatTag},
        {true, "True", Morrowcart::StateTexts::kBoolTag},
        {false, "False", Morrowcart::StateTexts::kBoolTag},
        {std::string("a;b"), "a;b", Morrowcart::StateTexts::kStringTag},
        {std::monostate{}, "", std::string_view()},
    };
    for (const Case& c : cases)
    {
        // ValueText does not escape: "a;b" keeps its semicolon, so escaping is a separate step
        // when a record is built.
        EXPECT_EQ(Morrowcart::ValueText(c.value), c.text);
        EXPECT_EQ(Morrowcart::TypeTag(c.value), c.tag) << c.text;
    }
}

TEST(SaveTextFormatTest, ValueFromTextReadsEachTagAndRefusesWhatDoesNotParse)
{
    struct Case
    {
        std::string_view tag;
        const char* text;
        Morrowcart::ValueParse outcome;
        Morrowcart::StoredValue value;
    } cases[] = {
        {Morrowcart::StateTexts::kStringTag, "x:y", Morrowcart::ValueParse::kParsed, std::string("x:y")},
        {Morrowcart::StateTexts::kIntTag, "-7", Morrowcart::ValueParse::kParsed, int32_t{-7}},
        {Morrowcart::StateTexts::kIntTag, "12x", Morrowcart::ValueParse::kBadValue, {}},
        {Morrowcart::StateTexts::kIntTag, "", Morrowcart::ValueParse::kBadValue, {}},
        {Morrowcart::StateTexts::kIntTag, "99999999999", Morrowcart::ValueParse::kBadValue, {}},
        {Morrowcart::StateTexts::kBoolTag, "tRUE", Morrowcart::ValueParse::kParsed, true},
        {Morrowcart::StateTexts::kBoolTag, "false", Morrowcart::ValueParse::kParsed, false},
        {Morrowcart::StateTexts::kBoolTag, "yes", Morrowcart::ValueParse::kBadValue, {}},
        {Morrowcart::StateTexts::kFloatTag, "1.677722E+07", Morrowcart::ValueParse::kParsed, 16777220.0f},
        {Morrowcart::StateTexts::kFloatTag, "0.1", Morrowcart::ValueParse::kParsed, 0.1f},
        {Morrowcart::StateTexts::kFloatTag, "0,1", Morrowcart::ValueParse::kBadValue, {}},
        {Morrowcart::StateTexts::kFloatTag, "inf", Morrowcart::ValueParse::kBadValue, {}},
        {Morrowcart::StateTexts::kFloatTag, "Infinity", Morrowcart::ValueParse::kParsed, INFINITY},
    };
    // The whole text has to parse and fit: "12x" is refused, and so is 99999999999, which is above
    // the largest 32-bit integer. Booleans ignore the case of letters. Infinity is read by its
    // full name, while "inf" is refused.
    for (const Case& c : cases)
    {
        Morrowcart::StoredValue value;
        EXPECT_EQ(Morrowcart::ValueFromText(c.tag, c.text, value), c.outcome) << c.tag << " " << c.text;
        if (c.outcome == Morrowcart::ValueParse::kParsed)
        {
            EXPECT_EQ(value, c.value) << c.tag << " " << c.text;
        }
    }
    ReportCapture reports;
    // Starts as 3 so that the check for the empty value shows that an unknown tag clears the
    // output instead of leaving the old value there.
    Morrowcart::StoredValue value = int32_t{3};
    EXPECT_EQ(Morrowcart::ValueFromText("System.Int64", "5", value), Morrowcart::ValueParse::kUnknownTag);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(value));
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.ReadAllTexts()[0],
              std::string(Morrowcart::StateTexts::kUnknownTagLog) + "System.Int64");
}

TEST(SaveTextFormatTest, AFloatOfEightDigitsReadsBackRoundedToSeven)
{
    Morrowcart::StoredValue value;
    // Writing drops the eighth digit, so 1.2345678 becomes the text 1.234568. The parse is
    // asserted because std::get below throws if the value holds no float.
    ASSERT_EQ(Morrowcart::ValueFromText(Morrowcart::StateTexts::kFloatTag, Morrowcart::ValueText(1.2345678f),
                                        value),
              Morrowcart::ValueParse::kParsed);
    EXPECT_EQ(std::get<float>(value), 1.234568f);
}

TEST(SaveTextFormatTest, HeaderDatesParseInOrderAndRefuseOtherForms)
{
    const std::optional<int64_t> earlier = Morrowcart::ParseHeaderDate("2026-12-17 19.51.21");
    const std::optional<int64_t> later = Morrowcart::ParseHeaderDate("2026-12-18 01.00.00");
    ASSERT_TRUE(earlier && later);
    EXPECT_LT(*earlier, *later);
    EXPECT_EQ(Morrowcart::ParseHeaderDate(Morrowcart::FormatHeaderDate(std::time(nullptr))).has_value(),
              true);
    // Each text breaks one thing: it is empty, has colons, month 13, a letter as a digit, a sign
    // in the year, or a digit too many. The signed year keeps the right length, so a length check
    // alone would accept it.
    for (const char* text : {"", "2026-12-17 19:51:21", "2026-13-17 19.51.21", "2026-12-17 19.51.2x",
                             "-026-12-17 19.51.21", "2026-12-17 19.51.210"})
        EXPECT_FALSE(Morrowcart::ParseHeaderDate(text).has_value()) << text;
}

TEST(SaveTextFormatTest, SaveHeadersCarryAGenerationThatOrdersThemBeforeTheirDates)
{
    const std::string stamped =
        Morrowcart::WithGeneration(Morrowcart::EncodeSaveText({}, "2026-12-17 19.51.21"), 41);
    EXPECT_EQ(stamped.substr(0, stamped.find(Morrowcart::StateTexts::kRecordSeparator)),
              "2026-12-17 19.51.21 #41");
    // Stamping again replaces the generation.
    EXPECT_EQ(Morrowcart::WithGeneration(stamped, 42),
              Morrowcart::WithGeneration(Morrowcart::EncodeSaveText({}, "2026-12-17 19.51.21"), 42));
    EXPECT_TRUE(Morrowcart::IsCompleteSaveText(stamped));

    const std::optional<Morrowcart::SaveOrder> older = Morrowcart::ParseSaveHeader("2026-12-17 19.51.21");
    ASSERT_TRUE(older);
    EXPECT_FALSE(older->generation.has_value());
    const std::optional<Morrowcart::SaveOrder> first = Morrowcart::ParseSaveHeader("2026-12-18 01.00.00 #1");
    // This save has the earlier date, 23:30 on the day before, but the higher generation. It must
    // still count as the later one, so that a clock set back can't make an old save win.
    const std::optional<Morrowcart::SaveOrder> second = Morrowcart::ParseSaveHeader("2026-12-17 23.30.00 #2");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->generation, 1u);
    EXPECT_TRUE(Morrowcart::IsLaterSave(*second, *first));
    EXPECT_FALSE(Morrowcart::IsLaterSave(*first, *second));
    EXPECT_TRUE(Morrowcart::IsLaterSave(*first, *older));
    EXPECT_FALSE(Morrowcart::IsLaterSave(*older, *second));
    EXPECT_TRUE(Morrowcart::IsLaterSave(*Morrowcart::ParseSaveHeader("2026-12-18 01.00.00"), *older));
    // The generation must be plain digits up to the end and fit 64 bits; 18446744073709551616 is 2
    // to the power of 64, one too many. A valid generation does not make up for a bad or empty
    // date.
    for (const char* text : {"2026-12-17 19.51.21 #", "2026-12-17 19.51.21 #-1", "2026-12-17 19.51.21 #1x",
                             "2026-12-17 19.51.21 #18446744073709551616", "yesterday #1", " #1"})
        EXPECT_FALSE(Morrowcart::ParseSaveHeader(text).has_value()) << text;
}

TEST(SaveTextFormatTest, ManyRecordsOfAnotherFieldCountAreCountedInOneLine)
{
    std::string text = "2026-12-17 19.51.21";
    // The first separator ends the header and the other 99,999 each end an empty record. Header,
    // empty records and end marker all have one field, so they are skipped alike.
    for (int record = 0; record < 100000; ++record)
        text += Morrowcart::StateTexts::kRecordSeparator;
    text += "a:1:System.Int32";
    text += Morrowcart::StateTexts::kRecordSeparator;
    text += Morrowcart::StateTexts::kEndMarker;
    Morrowcart::StoredValues values;
    std::string refusal;
    ReportCapture reports;
    ASSERT_TRUE(Morrowcart::ParseSaveText(text, "many", Morrowcart::ParseReports::kWarn, values, refusal));
    // The first eight skipped records are reported singly and the rest in one summary, 100,001 - 8
    // = 99,993, so a badly damaged save can't flood the log. Skipping them is no refusal: the
    // parse succeeds and keeps the one good record.
    ASSERT_TRUE(reports.ExpectReportCount(9));
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(reports.ReadAllTexts()[i], std::string(Morrowcart::StateTexts::kFieldCountLog1) + "1" +
                                                 std::string(Morrowcart::StateTexts::kFieldCountLog2));
    // The header, 99,999 empty records and the end marker: 100,001 records skipped.
    EXPECT_EQ(reports.ReadAllTexts()[8], std::string(Morrowcart::StateTexts::kFieldCountSummaryLog1) +
                                             "99993" +
                                             std::string(Morrowcart::StateTexts::kFieldCountSummaryLog2));
    EXPECT_EQ(reports.Reports()[8].mode, static_cast<uint32_t>(kReportScriptWarning));
    EXPECT_EQ(values.Size(), 1u);
}
} // namespace
