/*
 * Round-trips lists, strings, references and raw bytes through the transfers, using a font layout
 * and its glyph records. SampleFont supplies the values, MakeStoredForm turns an object into bytes
 * with a type tree, and the reads either go by the bytes alone, plain or swapped, or are guided by
 * the tree. Small structs with matching type and field names let data written from one type be
 * read into another. Some tests patch the stored bytes or the tree to get data that a normal write
 * would not produce.
 */
#include "Runtime/serialization/structures/CharacterInfo.h"
#include "Runtime/serialization/structures/KerningEntry.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// The referenced classes of the font's references, by name only.
struct Material
{
    static constexpr const char* kClassName = "Material";
};
struct Texture
{
    static constexpr const char* kClassName = "Texture";
};
struct Font
{
    static constexpr const char* kClassName = "Font";
};

// The font's 20 fields in its stored order, with its two special rules: "m_ConvertCase" -2 reads the glyph
// records into a scratch list that is dropped (and writes an empty list), and "m_FontSize" is a float on the
// wire held as an integer.
struct FontLayout
{
    EngineString m_Name;
    int32_t m_AsciiStartOffset = 0;
    float m_Kerning = 0;
    float m_LineSpacing = 0;
    int32_t m_CharacterSpacing = 0;
    int32_t m_CharacterPadding = 0;
    int32_t m_ConvertCase = 0;
    PPtr<Material> m_DefaultMaterial;
    std::vector<CharacterInfo> m_CharacterRects;
    PPtr<Texture> m_Texture;
    std::vector<KerningEntry> m_KerningValues;
    float m_PixelScale = 0;
    dynamic_array<char> m_FontData;
    int32_t m_FontSize = 0;
    float m_Ascent = 0;
    uint32_t m_DefaultStyle = 0;
    std::vector<EngineString> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    int32_t m_FontRenderingMode = 0;

    static const char* GetTypeString() { return "Font"; }
    // The calls run in stored order and have to keep it: plain reads take the bytes one after
    // another, without names to go by.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
        transfer.Transfer(m_Kerning, "m_Kerning");
        transfer.Transfer(m_LineSpacing, "m_LineSpacing");
        transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
        transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
        transfer.Transfer(m_ConvertCase, "m_ConvertCase");
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
        // Tested after m_ConvertCase itself was transferred, so a read goes by the stored value
        // and a write by the font's own.
        if (m_ConvertCase == -2)
        {
            // The stored records still have to be read, or the fields behind them would start at
            // the wrong place. On writing, the fresh list stores a count of zero.
            std::vector<CharacterInfo> scratch;
            transfer.Transfer(scratch, "m_CharacterRects");
        }
        else
            transfer.Transfer(m_CharacterRects, "m_CharacterRects");
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_KerningValues, "m_KerningValues");
        transfer.Transfer(m_PixelScale, "m_PixelScale");
        transfer.Align();
        transfer.Transfer(m_FontData, "m_FontData");
        // The byte array can have any length; five bytes need three more before the 4-byte size.
        transfer.Align();
        float fontSize = static_cast<float>(m_FontSize);
        transfer.Transfer(fontSize, "m_FontSize");
        // The cast to an integer is defined only for values in range. 2147483520 is the largest
        // float below 2^31, so NaN, infinities and magnitudes from there up become 0, while 16.7
        // becomes 16.
        if (transfer.IsReading())
            m_FontSize = std::isfinite(fontSize) && std::fabs(fontSize) < 2147483520.0f
                             ? static_cast<int32_t>(fontSize)
                             : 0;
        transfer.Transfer(m_Ascent, "m_Ascent");
        transfer.Transfer(m_DefaultStyle, "m_DefaultStyle");
        transfer.Transfer(m_FontNames, "m_FontNames");
        transfer.Transfer(m_FallbackFonts, "m_FallbackFonts");
        transfer.Align();
        transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
    }
};

CharacterInfo Glyph(uint32_t index, float width)
{
    CharacterInfo glyph;
    glyph.index = index;
    glyph.uv = {0.25f, 0.5f, 0.125f, 0.0625f};
    // The third number is the glyph's width, the value that a record of another stored version
    // takes its width from.
    glyph.vert = {1, -2, width, 12};
    glyph.width = width;
    glyph.flipped = index % 2 == 1;
    return glyph;
}

bool SameGlyph(const CharacterInfo& a, const CharacterInfo& b)
{
    return a.index == b.index && a.uv == b.uv && a.vert == b.vert && a.width == b.width &&
           a.flipped == b.flipped;
}

FontLayout SampleFont()
{
    FontLayout font;
    font.m_Name = "Sans";
    font.m_AsciiStartOffset = 32;
    font.m_Kerning = 1.5f;
    font.m_LineSpacing = 14;
    font.m_CharacterSpacing = 2;
    font.m_CharacterPadding = 1;
    // The ids -10, -12 and -14 are distinct, so references that end up in each other's fields are
    // noticed.
    font.m_DefaultMaterial.SetInstanceID(-10);
    font.m_CharacterRects = {Glyph(65, 7), Glyph(66, 8)};
    font.m_Texture.SetInstanceID(-12);
    font.m_KerningValues = {{{65, 86}, -1.25f}, {{84, 111}, -0.5f}};
    font.m_PixelScale = 0.1f;
    font.m_FontData = {'a', 'b', 'c', 'd', 'e'};
    font.m_FontSize = 16;
    font.m_Ascent = 11.5f;
    font.m_DefaultStyle = 3;
    font.m_FontNames = {"Sans", "Arial"};
    font.m_FallbackFonts.resize(1);
    font.m_FallbackFonts[0].SetInstanceID(-14);
    font.m_FontRenderingMode = 2;
    return font;
}

// Glyph records stored without "index".
struct GlyphWithoutIndex
{
    float width = 5;
    static const char* GetTypeString() { return "CharacterInfo"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // With version 2 the stored width is used. With another version the width would be taken
        // from vert, which these records do not store.
        transfer.SetVersion(2);
        transfer.Transfer(width, "width");
    }
};

struct StoredGlyphs
{
    std::vector<GlyphWithoutIndex> m_CharacterRects;
    // The same type name as Glyphs below, and the same field name, so that a guided read of Glyphs
    // finds this list.
    static const char* GetTypeString() { return "Glyphs"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    }
};

struct Glyphs
{
    std::vector<CharacterInfo> m_CharacterRects;
    static const char* GetTypeString() { return "Glyphs"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    }
};

TEST(ContainerTransfers, AGlyphRecordIs44BytesAndNewRecordsHaveIndexMinusOne)
{
    CharacterInfo glyph = Glyph(65, 7);
    // Index 4, uv 16, vert 16 and width 4 bytes make 40; the flag takes the remaining 4 with its
    // padding.
    EXPECT_EQ(WriteToBytes(glyph).size(), 44u);

    // Growing from 2 to 5 records: the stored ones lack "index", so the new ones keep the default -1.
    StoredGlyphs stored;
    stored.m_CharacterRects.resize(5);
    StoredForm form = MakeStoredForm(stored);
    Glyphs read;
    read.m_CharacterRects = {Glyph(65, 7), Glyph(66, 8)};
    // Records 0 and 1 exist already and keep their index, since nothing stored replaces it;
    // records 2 to 4 are created by the read. The width of 5 is stored for all five.
    ReadGuided(read, form.tree, form.bytes);
    ASSERT_EQ(read.m_CharacterRects.size(), 5u);
    EXPECT_EQ(read.m_CharacterRects.capacity(), 5u);
    EXPECT_EQ(read.m_CharacterRects[1].index, 66u);
    for (size_t i = 2; i < 5; ++i)
    {
        // The index is unsigned, so the default is compared after a cast; without it the value is
        // 4294967295.
        EXPECT_EQ(static_cast<int32_t>(read.m_CharacterRects[i].index), -1);
        EXPECT_EQ(read.m_CharacterRects[i].width, 5.0f);
        EXPECT_TRUE(read.m_CharacterRects[i].vert == Rectf());
        EXPECT_FALSE(read.m_CharacterRects[i].flipped);
    }
}

TEST(ContainerTransfers, AGlyphOfAnotherStoredVersionTakesItsWidthFromVert)
{
    CharacterInfo stored = Glyph(70, 9);
    // Width is now 3 while vert still holds 9, so the result tells which of the two was used.
    stored.width = 3;
    StoredForm form = MakeStoredForm(stored);
    // Node 0 is the glyph record itself. Only the version in the tree changes; the bytes stay the
    // same for both reads.
    form.tree.GetNode(0).m_Version = 1;
    CharacterInfo read;
    ReadGuided(read, form.tree, form.bytes);
    EXPECT_EQ(read.index, 70u);
    EXPECT_EQ(read.width, 9.0f);

    form.tree.GetNode(0).m_Version = 2;
    ReadGuided(read, form.tree, form.bytes);
    EXPECT_EQ(read.width, 3.0f);
}

// The kind labels each failure with the read that caused it. A failed ASSERT leaves only this
// function, so the caller goes on with the next kind.
void ExpectSameFont(const FontLayout& read, const FontLayout& font, const char* kind)
{
    EXPECT_EQ(read.m_Name, font.m_Name) << kind;
    EXPECT_EQ(read.m_AsciiStartOffset, 32) << kind;
    EXPECT_EQ(read.m_DefaultMaterial.GetInstanceID(), -10) << kind;
    ASSERT_EQ(read.m_CharacterRects.size(), 2u) << kind;
    EXPECT_TRUE(SameGlyph(read.m_CharacterRects[1], font.m_CharacterRects[1])) << kind;
    EXPECT_EQ(read.m_CharacterRects.capacity(), 2u) << kind;
    EXPECT_EQ(read.m_KerningValues, font.m_KerningValues) << kind;
    EXPECT_EQ(std::vector<char>(read.m_FontData.begin(), read.m_FontData.end()),
              std::vector<char>({'a', 'b', 'c', 'd', 'e'}))
        << kind;
    EXPECT_EQ(read.m_FontSize, 16) << kind;
    EXPECT_EQ(read.m_FontNames, font.m_FontNames) << kind;
    ASSERT_EQ(read.m_FallbackFonts.size(), 1u) << kind;
    EXPECT_EQ(read.m_FallbackFonts[0].GetInstanceID(), -14) << kind;
    EXPECT_EQ(read.m_FontRenderingMode, 2) << kind;
}

TEST(ContainerTransfers, TheFontLayoutRoundTripsInEveryReadKind)
{
    FontLayout font = SampleFont();
    StoredForm form = MakeStoredForm(font);
    // The 5 font bytes are followed by 3 alignment bytes: the size, as a float, starts at a multiple of 4.
    // Behind the size: the ascent, the style, the two names (4 + 8 + 12), one reference (4 + 12), the mode.
    size_t fontSizeAt = form.bytes.size() - (4 + 4 + 4 + 24 + 16 + 4);
    EXPECT_EQ(fontSizeAt % 4, 0u);
    float storedSize;
    std::memcpy(&storedSize, form.bytes.data() + fontSizeAt, 4);
    EXPECT_EQ(storedSize, 16.0f);
    EXPECT_EQ(std::vector<uint8_t>(form.bytes.begin() + fontSizeAt - 8, form.bytes.begin() + fontSizeAt),
              std::vector<uint8_t>({'a', 'b', 'c', 'd', 'e', 0, 0, 0}));

    // Opened before the first read, so that a message from any of the reads is caught; the test
    // expects none.
    ConsoleCapture console;
    FontLayout plain;
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(plain, form.bytes, 16), form.bytes.size());
    ExpectSameFont(plain, font, "plain");
    FontLayout swapped;
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, SwappedStoredBytes(form), 16),
              form.bytes.size());
    ExpectSameFont(swapped, font, "swapped");
    for (bool otherOrder : {false, true})
    {
        FontLayout guided;
        // The same tree serves both byte orders; the option tells the read that the bytes are
        // swapped.
        ReadGuided(guided, form.tree, otherOrder ? SwappedStoredBytes(form) : form.bytes,
                   otherOrder ? kTransferSwapEndianess : kNoTransferOptions, 16);
        ExpectSameFont(guided, font, otherOrder ? "guided swapped" : "guided");
    }
    EXPECT_TRUE(console.Texts().empty()) << console.All();
}

TEST(ContainerTransfers, ConvertCaseMinusTwoKeepsTheGlyphsAndWritesNone)
{
    FontLayout font = SampleFont();
    font.m_ConvertCase = -2;
    std::vector<uint8_t> bytes = WriteToBytes(font);
    FontLayout withoutRule = SampleFont();
    withoutRule.m_CharacterRects.clear();
    withoutRule.m_ConvertCase = -2;
    // The stored list is empty whatever the font holds.
    EXPECT_EQ(bytes, WriteToBytes(withoutRule));

    // Reading data holding glyph records keeps the font's own.
    FontLayout stored = SampleFont();
    StoredForm form = MakeStoredForm(stored);
    // Behind the name "Sans" (8 bytes) and five 4-byte fields.
    size_t convertCaseAt = 28;
    int32_t minusTwo = -2;
    // Patched into finished bytes, as writing a font with -2 would have stored no records.
    std::memcpy(form.bytes.data() + convertCaseAt, &minusTwo, 4);
    FontLayout read = SampleFont();
    read.m_CharacterRects = {Glyph(90, 1)};
    // Reaching the end of the bytes shows that both stored records, 2 * 44 = 88 bytes, were
    // stepped over; the correct last field below confirms it.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(read, form.bytes), form.bytes.size());
    ASSERT_EQ(read.m_CharacterRects.size(), 1u);
    EXPECT_EQ(read.m_CharacterRects[0].index, 90u);
    EXPECT_EQ(read.m_FontRenderingMode, 2);
}
} // namespace
