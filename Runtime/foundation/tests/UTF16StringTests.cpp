/*
 * Builds UTF-16 strings from UTF-8 and checks who owns the units: converted text has its own
 * buffer and a copy gets a separate one, while empty, null or illegal input leaves no buffer at
 * all.
 */
#include "Runtime/foundation/containers/UTF16String.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::u16string Units(const UTF16String& text)
{
    return std::u16string(text.GetCharacters(), static_cast<size_t>(text.GetLength()));
}
} // namespace

TEST(UTF16String, ConvertsAndCopiesOwnedUnits)
{
    // Ten bytes become six units: each accented letter shrinks from two bytes to one unit, and the
    // four-byte emoji becomes a surrogate pair.
    UTF16String text("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_TRUE(text.OwnsCharacters());
    EXPECT_EQ(Units(text), u"\u00E9t\u00E9 \xD83D\xDE00");

    UTF16String copy(text);
    EXPECT_TRUE(copy.OwnsCharacters());
    EXPECT_NE(copy.GetCharacters(), text.GetCharacters());
    EXPECT_EQ(Units(copy), Units(text));
}

TEST(UTF16String, EmptyOrIllegalTextOwnsNothing)
{
    // In the last text the legal "ab" is discarded too, since one illegal sequence fails the whole
    // conversion.
    for (const char* utf8 : {"", static_cast<const char*>(nullptr), "ab\xC0\x80"})
    {
        UTF16String text(utf8);
        EXPECT_EQ(text.GetLength(), 0);
        EXPECT_EQ(text.GetCharacters(), nullptr);
        EXPECT_FALSE(text.OwnsCharacters());
        UTF16String copy(text);
        EXPECT_FALSE(copy.OwnsCharacters());
    }
}
