/*
 * Runs the UTF-8 and UTF-16 converters in both directions over tables of legal, cut-off and
 * illegal text. Two helpers wrap the whole-text functions, supply a buffer of a chosen capacity
 * and trim it to the reported count. The lower-level sequence functions are called directly where
 * a test needs strict mode or the position at which the cursors stop.
 */
#include "Runtime/foundation/text/UnicodeConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
struct UTF16Result
{
    bool converted;
    std::u16string text;
};

// The count starts at 99, beyond the default capacity, so a converter that forgot to set it would
// yield a text of the wrong length. The text is returned on failure as well, which lets tests see
// what was converted before the stop.
UTF16Result ToUTF16(const std::string& bytes, size_t capacity = 64)
{
    std::u16string buffer(capacity, u'\0');
    size_t count = 99;
    bool converted = ConvertUTF8toUTF16(bytes.data(), bytes.size(), buffer.data(), capacity, count);
    buffer.resize(count);
    return {converted, buffer};
}

std::string ToUTF8(const std::u16string& units, bool* converted = nullptr, size_t capacity = 64)
{
    std::string buffer(capacity, '\0');
    size_t count = 99;
    bool result = ConvertUTF16toUTF8(units.data(), units.size(), buffer.data(), capacity, count);
    if (converted != nullptr)
        *converted = result;
    buffer.resize(count);
    return buffer;
}
} // namespace

TEST(UnicodeConversion, UTF8ToUTF16Table)
{
    struct Case
    {
        const char* name;
        // A std::string rather than a pointer, so that a zero byte can be part of the text; that
        // case passes its length explicitly because a plain literal would end at the zero.
        std::string utf8;
        bool converted;
        std::u16string utf16;
    };
    // A hex escape takes in every hex digit that follows it, so the "b" after the emoji has to
    // stand in a literal of its own. A sequence cut off at the end still counts as converted,
    // whereas an illegal one gives false and an empty text even when legal characters came before
    // it.
    const Case cases[] = {
        {"ascii", "Cart", true, u"Cart"},
        {"e acute", "\xC3\xA9", true, u"\u00E9"},
        {"euro sign", "\xE2\x82\xAC", true, u"\u20AC"},
        {"emoji becomes a surrogate pair",
         "a\xF0\x9F\x98\x80"
         "b",
         true,
         u"a\xD83D\xDE00"
         "b"},
        {"last character U+10FFFF", "\xF4\x8F\xBF\xBF", true, u"\xDBFF\xDFFF"},
        {"sequence cut off at the end is dropped", "ok\xE2\x82", true, u"ok"},
        {"over-long zero fails the whole text", "a\xC0\x80", false, u""},
        {"continuation byte in lead position", "ab\x80", false, u""},
        {"encoded surrogate is illegal", "\xED\xA0\x80", false, u""},
        {"above U+10FFFF is illegal", "\xF4\x90\x80\x80", false, u""},
        {"five-byte form is illegal", "\xF8\x88\x80\x80\x80", false, u""},
        {"over-long three-byte form", "\xE0\x80\xAF", false, u""},
        {"embedded zero is a character", std::string("a\0b", 3), true, std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases)
    {
        UTF16Result result = ToUTF16(c.utf8);
        EXPECT_EQ(result.converted, c.converted) << c.name;
        EXPECT_EQ(result.text, c.utf16) << c.name;
    }
}

TEST(UnicodeConversion, UTF16ToUTF8Table)
{
    struct Case
    {
        const char* name;
        std::u16string utf16;
        std::string utf8;
    };
    // The boundary case sits on both sides of each length change: U+007F takes one byte, U+0080
    // and U+07FF take two, U+0800 takes three. Unpaired surrogates are written as ordinary
    // three-byte characters, so U+D800 becomes ED A0 80, which the opposite direction refuses.
    const Case cases[] = {
        {"e acute", u"\u00E9", "\xC3\xA9"},
        {"two-byte boundary", u"\u007F\u0080\u07FF\u0800", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80"},
        {"surrogate pair", u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {"lone low surrogate is kept", u"\xDC00", "\xED\xB0\x80"},
        {"high surrogate at the end is kept", u"x\xD800", "x\xED\xA0\x80"},
        {"high surrogate before a letter is kept", u"\xD800y", "\xED\xA0\x80y"},
    };
    for (const Case& c : cases)
    {
        bool converted = false;
        EXPECT_EQ(ToUTF8(c.utf16, &converted), c.utf8) << c.name;
        EXPECT_TRUE(converted) << c.name;
    }
}

TEST(UnicodeConversion, StrictModeRefusesUnpairedSurrogates)
{
    // One text has a low surrogate with no high one before it, the other a high surrogate followed
    // by a letter.
    for (std::u16string units : {std::u16string(u"a\xDC00"), std::u16string(u"\xD800"
                                                                            "b")})
    {
        uint8_t buffer[16];
        const char16_t* source = units.data();
        uint8_t* target = buffer;
        // Called directly because the whole-text function always converts in lenient mode, where
        // these units would be kept.
        EXPECT_EQ(ConvertUTF16SequenceToUTF8(source, units.data() + units.size(), target, buffer + 16,
                                             kConversionStrict),
                  kConversionSourceIllegal);
        // Everything before the bad unit is converted; the bad unit is not consumed.
        EXPECT_EQ(source - units.data(), units[0] == u'a' ? 1 : 0);
    }
}

TEST(UnicodeConversion, FullDestinationStopsBeforeTheCharacterThatDoesNotFit)
{
    // "é€" needs one unit each; room for one.
    UTF16Result cut = ToUTF16("\xC3\xA9\xE2\x82\xAC", 1);
    // A full destination answers false but keeps what was converted, unlike illegal input, which
    // reports no units.
    EXPECT_FALSE(cut.converted);
    EXPECT_EQ(cut.text, u"\u00E9");

    // ASCII fills the room unit by unit, then stops.
    UTF16Result ascii = ToUTF16("abc\xC3\xA9", 2);
    EXPECT_FALSE(ascii.converted);
    EXPECT_EQ(ascii.text, u"ab");

    // A surrogate pair is never split.
    UTF16Result pair = ToUTF16("a\xF0\x9F\x98\x80", 2);
    EXPECT_FALSE(pair.converted);
    EXPECT_EQ(pair.text, u"a");

    // With room for one unit the pair is refused as a whole and neither cursor moves, so the call
    // can be repeated from the same place with more room.
    const uint8_t emoji[] = {0xF0, 0x9F, 0x98, 0x80};
    const uint8_t* source = emoji;
    char16_t units[1];
    char16_t* target = units;
    EXPECT_EQ(ConvertUTF8SequenceToUTF16(source, emoji + 4, target, units + 1), kConversionTargetFull);
    EXPECT_EQ(source, emoji);
    EXPECT_EQ(target, units);

    bool converted = true;
    // The euro sign needs three bytes and only two are left after the "a".
    EXPECT_EQ(ToUTF8(u"a\u20AC", &converted, 3), "a");
    EXPECT_FALSE(converted);
}

TEST(UnicodeConversion, RoundTripOfEveryCharacterClass)
{
    // Holds characters of one, two, three and four bytes, up to the last code point U+10FFFF.
    const std::string text = "Morrowcart \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF";
    UTF16Result units = ToUTF16(text);
    ASSERT_TRUE(units.converted);
    EXPECT_EQ(ToUTF8(units.text), text);
}
