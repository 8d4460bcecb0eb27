/*
 * Tests Font from its stored bytes to its lookups. Hand-built bytes go through the plain, swapped
 * and guided readers and are written back for comparison, while a struct with the older field
 * layout is written to a tree and read through it to drive the upgrades. The grid upgrade finishes
 * only in AwakeFromLoad, so its tests call that after the read. Further tests cover lookups by
 * code, size and style, which differ between bitmap and dynamic fonts, then created fonts, their
 * materials and textures, and the faces opened from font data.
 */
#include "FontTestFixture.h"
#include "Runtime/testsupport/text/StoredFontBytes.h"

#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/serialization/typetree/TypeTreeIterator.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/CommonStringPoolEnvironment.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/text/fonts/OSFontRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// Registered while statics are initialised, which is before the tests run. googletest takes
// ownership of the environment; the variable is there only to make the call happen.
const ::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new CommonStringPoolEnvironment);

// One record is flipped and lies above the byte range, the other is neither, so mixed-up records
// or a lost flag would show.
const std::vector<StoredGlyph> kGlyphs = {
    {65, {0.25f, 0.5f, 0.125f, 0.0625f}, {1, -2, 7, -12}, 7.5f, false},
    {300, {0.5f, 0.5f, 0.25f, 0.125f}, {0, -1, 9, -11}, 9.0f, true},
};
// Already in the order a read sorts into, so that writing gives back the same bytes.
const std::vector<StoredKerning> kSortedKerning = {{32, 65, -0.5f}, {65, 86, -1.25f}};

// Checks a font against the values that StoredFont writes, with kind naming the read in the
// message. A failed ASSERT leaves this helper only, not the calling test.
void ExpectStoredFields(Font& font, const std::string& kind)
{
    EXPECT_STREQ(font.GetName(), "Glyphs") << kind;
    EXPECT_EQ(font.GetAsciiStartOffset(), 32) << kind;
    EXPECT_EQ(font.GetKerning(), 1.5f) << kind;
    EXPECT_EQ(font.GetLineSpacing(), 14.0f) << kind;
    EXPECT_EQ(font.GetCharacterSpacing(), 2) << kind;
    EXPECT_EQ(font.GetCharacterPadding(), 1) << kind;
    EXPECT_EQ(font.GetDefaultMaterial(), -10) << kind;
    // The size is asserted before indexing; with EXPECT the helper would go on and read past the
    // end.
    ASSERT_EQ(font.GetCharacterInfos().size(), 2u) << kind;
    const CharacterInfo& second = font.GetCharacterInfos()[1];
    EXPECT_EQ(second.index, 300u) << kind;
    EXPECT_TRUE(second.uv == kGlyphs[1].uv) << kind;
    EXPECT_TRUE(second.vert == kGlyphs[1].vert) << kind;
    EXPECT_TRUE(second.flipped) << kind;
    ASSERT_EQ(font.GetKerningValues().entries.size(), 2u) << kind;
    EXPECT_EQ(font.GetKerningValues().entries[1], KerningEntry({65, 86}, -1.25f)) << kind;
    EXPECT_EQ(font.GetPixelScale(), 0.25f) << kind;
    EXPECT_EQ(std::string(font.GetFontData().begin(), font.GetFontData().end()), "abcde") << kind;
    EXPECT_EQ(font.GetFontSize(), 16) << kind;
    EXPECT_EQ(font.GetAscent(), 11.5f) << kind;
    EXPECT_EQ(font.GetDefaultStyle(), 3u) << kind;
    EXPECT_THAT(font.GetFontNames(), ElementsAre("Sans", "Arial")) << kind;
    ASSERT_EQ(font.GetFallbackFonts().size(), 1u) << kind;
    EXPECT_EQ(font.GetFallbackFonts()[0].GetInstanceID(), -14) << kind;
    EXPECT_EQ(font.GetFontRenderingMode(), 2) << kind;
}

// The stored form of older versions: only the fields their reads look at.
struct OldFontLayout
{
    // Written through SetVersion, it tells the reader which upgrades to apply; a test may lower it
    // before making the form.
    int16_t version = 3;
    EngineString m_Name = "Grid";
    int32_t m_AsciiStartOffset = 32;
    float m_LineSpacing = 2.0f;
    PPtr<Texture> m_Texture;
    float m_PixelScale = 0.1f;
    bool m_GridFont = true;
    int32_t m_FontCountX = 16;
    int32_t m_FontCountY = 8;
    // Code 33 comes twice to show that the last entry counts, and 200 lies beyond the 128 cells of
    // the default 16 x 8 grid, whose codes end at 159.
    std::vector<PerCharacterKerning> m_PerCharacterKerning = {{33, 0.5f}, {200, 3.0f}, {33, 0.75f}};

    // Names the root of the tree as a Font, so that the layout passes for the stored form of one.
    static const char* GetTypeString() { return "Font"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(version);
        // The guided read matches fields by name, which is why this layout can leave out much of
        // what Font stores now.
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
        transfer.Transfer(m_LineSpacing, "m_LineSpacing");
        transfer.Transfer(m_Texture, "m_Texture");
        transfer.Transfer(m_PixelScale, "m_PixelScale");
        transfer.Transfer(m_GridFont, "m_GridFont");
        transfer.Align();
        transfer.Transfer(m_FontCountX, "m_FontCountX");
        transfer.Transfer(m_FontCountY, "m_FontCountY");
        transfer.Transfer(m_PerCharacterKerning, "m_PerCharacterKerning");
    }
};

CharacterInfo Record(uint32_t index, float width, int32_t size = 0, int32_t style = 0)
{
    CharacterInfo record;
    record.index = index;
    record.width = width;
    record.size = size;
    record.style = style;
    record.vert = Rectf(0, 0, width, -width);
    return record;
}
} // namespace

TEST_F(FontTest, AStoredFontReadsInEitherByteOrderAndWritesTheSameBytes)
{
    for (bool bigEndian : {false, true})
    {
        // The size is stored as a float and read truncated.
        const std::vector<uint8_t> stored = StoredFont(bigEndian, 0, kGlyphs, kSortedKerning, 16.75f);
        Font* font =
            bigEndian ? ReadFont<SwappedStreamReadTransfer>(stored) : ReadFont<StreamReadTransfer>(stored);
        ExpectStoredFields(*font, bigEndian ? "swapped" : "plain");
        // Both passes end in the same plain-order bytes, whichever order was read. The size
        // written is 16, the default of StoredFont, and not the 16.75 that was read.
        EXPECT_EQ(WriteToBytes(*font), StoredFont(false, 0, kGlyphs, kSortedKerning));
    }
}

TEST_F(FontTest, TheStoredTreeListsTheFieldsInOrderAndGuidesReadsInEitherOrder)
{
    Font* font = ReadFont<StreamReadTransfer>(StoredFont(false, 0, kGlyphs, kSortedKerning));
    StoredForm form = MakeStoredForm(*font);
    EXPECT_EQ(form.tree.Root().GetNode().m_Version, 4);
    std::vector<std::string> fields;
    for (TypeTreeIterator child = form.tree.Root().Children(); !child.IsEnd(); child = child.Next())
        fields.push_back(std::string(child.GetName()) + " " + child.GetType());
    EXPECT_THAT(fields,
                ElementsAreArray({"m_Name string", "m_AsciiStartOffset int", "m_Kerning float",
                                  "m_LineSpacing float", "m_CharacterSpacing int", "m_CharacterPadding int",
                                  "m_ConvertCase int", "m_DefaultMaterial PPtr<Material>",
                                  "m_CharacterRects vector", "m_Texture PPtr<Texture>", "m_KerningValues map",
                                  "m_PixelScale float", "m_FontData vector", "m_FontSize float",
                                  "m_Ascent float", "m_DefaultStyle unsigned int", "m_FontNames vector",
                                  "m_FallbackFonts vector", "m_FontRenderingMode int"}));
    for (bool swapped : {false, true})
    {
        Font* copy = Produce<Font>();
        const std::vector<uint8_t> bytes = swapped ? SwappedStoredBytes(form) : form.bytes;
        // The returned count has to equal the whole length: a field skipped or misread in size
        // would leave bytes over.
        ASSERT_EQ(ReadGuided(*copy, form.tree, bytes, swapped ? kTransferSwapEndianess : kNoTransferOptions),
                  bytes.size());
        ExpectStoredFields(*copy, swapped ? "guided swapped" : "guided");
    }
}

TEST_F(FontTest, KerningPairsAreSortedIntoTheSearchOrderWhenRead)
{
    // By the low byte of the first character as a signed byte, then of the second; equal keys keep their
    // stored order.
    const std::vector<StoredKerning> stored = {{65, 86, -1}, {0xE9, 65, -2}, {0x141, 86, -3}, {65, 0x80, -4}};
    // 0xE9 is -23 as a signed byte and comes first. The low byte of 0x141 is 0x41, that is 65, so
    // its pair has the same key as {65, 86} and stays behind it. 0x80 is -128, which puts {65,
    // 0x80} ahead of both.
    Font* font = ReadFont<StreamReadTransfer>(StoredFont(false, 0, kGlyphs, stored));
    EXPECT_THAT(font->GetKerningValues().entries,
                ElementsAre(KerningEntry({0xE9, 65}, -2), KerningEntry({65, 0x80}, -4),
                            KerningEntry({65, 86}, -1), KerningEntry({0x141, 86}, -3)));
}

TEST_F(FontTest, ADynamicFontStoresNoRecordsAndDropsStoredOnes)
{
    // The dynamic mark is a value of the convert case field, and the stored glyphs are there to be
    // dropped by the read.
    Font* font = ReadFont<StreamReadTransfer>(StoredFont(false, Font::kDynamicFont, kGlyphs, {}));
    EXPECT_TRUE(font->GetCharacterInfos().empty());
    // Records made at run time are not written.
    font->SetCharacterInfos(dynamic_array<CharacterInfo>{Record('A', 5)});
    EXPECT_EQ(WriteToBytes(*font), StoredFont(false, Font::kDynamicFont, {}, {}));
    StoredForm form = MakeStoredForm(*font);
    Font* guided = Produce<Font>();
    ReadGuided(*guided, form.tree, form.bytes);
    EXPECT_TRUE(guided->IsDynamic());
    EXPECT_TRUE(guided->GetCharacterInfos().empty());
}

TEST_F(FontTest, AVersionOneFontGainsALineOfSpacing)
{
    OldFontLayout old;
    old.version = 1;
    // Off, so that only the version step acts: the spacing of 2 gains 1, while the pixel scale
    // stays 0.1 and no cells are made.
    old.m_GridFont = false;
    StoredForm form = MakeStoredForm(old);
    Font* font = MakeFont();
    ReadGuided(*font, form.tree, form.bytes);
    EXPECT_EQ(font->GetLineSpacing(), 3.0f);
    EXPECT_EQ(font->GetPixelScale(), 0.1f);
    EXPECT_TRUE(font->GetCharacterInfos().empty());
}

TEST_F(FontTest, AnOldGridFontBecomesPixelQuadsOfItsTexture)
{
    Texture2D* texture = Produce<Texture2D>();
    // With 16 columns and 8 rows each cell is 16 x 16 pixels: 256 / 16 and 128 / 8.
    ASSERT_TRUE(texture->InitTexture(256, 128, kTexFormatAlpha8, 0, 1, 1, 0));
    OldFontLayout old;
    old.m_Texture.SetInstanceID(texture->GetInstanceID());
    StoredForm form = MakeStoredForm(old);
    Font* font = MakeFont();
    ReadGuided(*font, form.tree, form.bytes);
    // Between read and awake the scale holds the negated column count; the texture's width comes
    // in only when the font awakes.
    EXPECT_EQ(font->GetPixelScale(), -16.0f);
    font->AwakeFromLoad(kAwakeLoadedFromFile);

    EXPECT_EQ(font->GetPixelScale(), 16.0f / 256.0f);
    // The spacing of 2 is scaled by 16 pixels; a version 3 font does not get the extra line that a
    // version one font does.
    EXPECT_EQ(font->GetLineSpacing(), 32.0f);
    ASSERT_EQ(font->GetCharacterInfos().size(), 128u);
    // All quads are full cells, also for code 33, whose width is narrower.
    for (const CharacterInfo& cell : font->GetCharacterInfos())
        ASSERT_TRUE(cell.vert == Rectf(0, 0, 16, -16)) << cell.index;
    struct Case
    {
        uint32_t code;
        Rectf uv;
        float width;
    };
    // Cell i of code 32 + i: column i mod 16, row i div 16 from the top; a per-character width where the old
    // font had one (the last of a character's), else one cell.
    const Case cases[] = {
        {32, {0, 0.875f, 0.0625f, 0.125f}, 16},
        {33, {0.0625f, 0.875f, 0.0625f, 0.125f}, 12},
        {49, {0.0625f, 0.75f, 0.0625f, 0.125f}, 16},
        {159, {0.9375f, 0, 0.0625f, 0.125f}, 16},
    };
    // Code 49 is cell 17: column 1, row 1, so u = 1/16 and v = 1 - 2/8 = 0.75. Code 33 has the
    // last width given for it, 0.75 x 16 = 12.
    for (const Case& c : cases)
    {
        Rectf vert, uv;
        bool flipped = true;
        font->GetCharacterRects(c.code, 0, 0, vert, uv, flipped);
        EXPECT_TRUE(uv == c.uv) << c.code << ": " << uv.x << " " << uv.y;
        EXPECT_FALSE(flipped);
        EXPECT_EQ(font->GetCharacterWidth(c.code, 0, 0), c.width) << c.code;
    }
}

TEST_F(FontTest, OldGridFontsWithoutCellsOrTextureStayUsable)
{
    struct Case
    {
        int32_t countX, countY;
        size_t records;
        float pixelScale;
    };
    // Without texture the scale is 1; a grid with no cells, or more cells than code units, adds no records.
    const Case cases[] = {{4, 2, 8, 1.0f}, {0, 8, 0, 0.0f}, {16, -1, 0, 1.0f}, {65536, 65536, 0, 1.0f}};
    // 65536 x 65536 is 2^32, which wraps to 0 in 32 bits, so a plain 32-bit product could not tell
    // this grid from an empty one. Zero columns leave the scale at 0, where the other grids end at
    // 1.
    for (const Case& c : cases)
    {
        OldFontLayout old;
        old.m_FontCountX = c.countX;
        old.m_FontCountY = c.countY;
        StoredForm form = MakeStoredForm(old);
        Font* font = MakeFont();
        ReadGuided(*font, form.tree, form.bytes);
        font->AwakeFromLoad(kAwakeLoadedFromFile);
        EXPECT_EQ(font->GetCharacterInfos().size(), c.records) << c.countX << " " << c.countY;
        EXPECT_EQ(font->GetPixelScale(), c.pixelScale) << c.countX << " " << c.countY;
    }
}

TEST_F(FontTest, BitmapFontLookups)
{
    Font* font = MakeFont();
    // The two records of 'b' test duplicates, and the index 0xFFFFFFFF, which is -1 as a signed
    // number, tests a record without a code of its own.
    font->SetCharacterInfos(dynamic_array<CharacterInfo>{Record('a', 7), Record('b', 3),
                                                         Record(0xFFFFFFFF, 2), Record('b', 4),
                                                         Record(300, 9), Record('z', 0)});
    struct Case
    {
        int32_t convertCase;
        uint32_t code;
        float width;
        bool inTexture;
    };
    // The two cases of 300 differ by the convert case: with 0 its record is found, with 2 only the
    // low byte 44 is looked up, which is ',' and has no record. With 1, 'a' becomes 'A', also
    // without a record.
    const Case cases[] = {
        {0, 'a', 7, true},   {0, 'A', 0, false}, {0, 'b', 4, true}, // the later of two records
        {0, 2, 2, true},                                            // index -1 took its position in the table
        {0, 300, 9, true},                                          // above the direct table
        {0, 'z', 0, false},                      // a direct record of width 0 is not in the texture
        {2, 'A', 7, true},                       // upper case looked up lower
        {2, 0x161, 7, true},                     // the low byte only
        {2, 300, 0, false},  {1, 'a', 0, false}, // lower case looked up upper
    };
    for (const Case& c : cases)
    {
        font->SetConvertCase(c.convertCase);
        EXPECT_EQ(font->GetCharacterWidth(c.code, 0, 0), c.width) << c.convertCase << " " << c.code;
        EXPECT_EQ(font->HasCharacterInTexture(c.code, 0, 0), c.inTexture) << c.convertCase << " " << c.code;
        // On a bitmap font a character counts as present only when it is in the texture, so both
        // questions get the same answer.
        EXPECT_EQ(font->HasCharacter(c.code), c.inTexture) << c.convertCase << " " << c.code;
    }

    // Sizes and styles are refused on a bitmap font and looked up as 0.
    font->SetConvertCase(0);
    ReportCapture reports;
    EXPECT_EQ(font->GetCharacterWidth('a', 20, 1), 7.0f);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "Font size and style overrides are only supported for dynamic fonts.");
    EXPECT_EQ(reports.Reports()[0].mode, 1u);
}

// A stored offset at the end of its range: the codes still map one to one onto the records' indices.
TEST_F(FontTest, AStoredOffsetAtTheEndOfItsRangeMapsCodesWithoutOverflow)
{
    StoredFontFields fields;
    fields.asciiStartOffset = INT32_MIN;
    // Code 'A' is 0x41, and 0x41 - INT32_MIN leaves the range of int32_t; taken modulo 2^32 it is
    // 0x80000041, the index stored here.
    fields.glyphs = {{0x80000041u, {0, 0, 0.5f, 0.5f}, {0, 0, 4, -4}, 4.0f, false}};
    Font* font = ReadFont<StreamReadTransfer>(StoredFont(false, fields));
    ASSERT_EQ(font->GetAsciiStartOffset(), INT32_MIN);
    font->AwakeFromLoad(kAwakeLoadedFromFile);
    for (int32_t convertCase : {0, 1})
    {
        font->SetConvertCase(convertCase);
        // The stored kerning of 1.5 multiplies the width: 4 x 1.5 = 6. Convert case 1 turns 'a'
        // into 'A' first, so both passes find the one record.
        EXPECT_EQ(font->GetCharacterWidth(convertCase == 0 ? 'A' : 'a', 0, 0), 4.0f * 1.5f) << convertCase;
        EXPECT_FALSE(font->HasCharacter('B')) << convertCase;
    }
}

TEST_F(FontTest, DynamicFontLookupsBySizeAndStyle)
{
    Font* font = MakeFont();
    // Makes the font dynamic; the size set next is the one for which lookups with size 0 and size
    // 16 agree.
    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontSize(16);
    font->SetCharacterInfos(dynamic_array<CharacterInfo>{Record('A', 10), Record('A', 30, 500),
                                                         Record('A', 12, 0, 1), Record('A', 40, 24, 3),
                                                         Record('A', 41, 24, 3)});
    struct Case
    {
        int32_t size, style;
        float width;
    };
    // Size 600 is limited to 500 and finds the record of width 30. Equal keys go to the earlier
    // record, 40 rather than 41, the reverse of a bitmap font. A size or style without a record
    // gives 0, with no fallback to a near one.
    const Case cases[] = {
        {0, 0, 10},   {16, 0, 10},                                        // the font's own size
        {600, 0, 30}, {500, 0, 30}, {0, 1, 12}, {16, 1, 12}, {24, 3, 40}, // the earlier of two equal keys
        {20, 0, 0},   {24, 1, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(font->GetCharacterWidth('A', c.size, c.style), c.width) << c.size << " " << c.style;
        EXPECT_EQ(font->HasCharacterInTexture('A', c.size, c.style), c.width != 0)
            << c.size << " " << c.style;
    }
    Rectf vert, uv;
    bool flipped = true;
    // No record exists for 'B': the quad comes back empty, and flipped, set to true before, is
    // cleared.
    font->GetCharacterRects('B', 0, 0, vert, uv, flipped);
    EXPECT_TRUE(vert == Rectf());
    EXPECT_FALSE(flipped);

    // Every code from 32 counts as present before its glyph exists.
    EXPECT_FALSE(font->HasCharacter(31));
    EXPECT_TRUE(font->HasCharacter(32));
    EXPECT_TRUE(font->HasCharacter(0x4E2D));
    // Line height grows in proportion to size: twice the spacing of size 16 asks for 32.
    EXPECT_EQ(font->GetFontSizeForLineHeight(font->GetLineSpacing() * 2), 32.0f);
}

TEST_F(FontTest, FontNamesChangeOnlyOnDynamicFonts)
{
    Font* font = MakeFont();
    ReportCapture reports;
    font->SetFontNames({"Sans"});
    EXPECT_TRUE(font->GetFontNames().empty());
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Font.names can only be set for dynamic fonts.");

    font->SetConvertCase(Font::kDynamicFont);
    font->SetFontNames({"Sans", "Serif"});
    EXPECT_THAT(font->GetFontNames(), ElementsAre("Sans", "Serif"));
}

TEST_F(FontTest, ADynamicFontWithoutNamesIsGivenOne)
{
    Font* font = Produce<Font>();
    font->Reset();
    font->SetConvertCase(Font::kDynamicFont);
    ReportCapture reports;
    // The empty list of names is noticed on awaking, not when the font is made dynamic.
    font->AwakeFromLoad(kAwakeLoadedFromFile);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Font does not contain font names!");
    EXPECT_THAT(font->GetFontNames(), ElementsAre("Arial"));
    // Neither "Arial" nor a fallback family is installed here: the font has no metrics.
    EXPECT_EQ(font->GetAscent(), 0.0f);
}

TEST_F(FontTest, CreatedDynamicFontsAreNamedAndLimitedTo500)
{
    Font* font = CreateDynamicFont({"DejaVu Sans", "Arial"}, 800);
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsDynamic());
    EXPECT_EQ(font->GetFontSize(), 500);
    EXPECT_STREQ(font->GetName(), "DejaVu Sans");
    EXPECT_THAT(font->GetFontNames(), ElementsAre("DejaVu Sans", "Arial"));
    Texture2D* texture = DereferencePPtr<Texture2D>(font->GetTexture());
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "DejaVu Sans");
    EXPECT_EQ(font->GetKerning(), 1.0f);
    // The installed family measured at 500 pixels.
    EXPECT_GT(font->GetAscent(), 400.0f);

    // An empty list of names still gives a font, and a size below the limit stays as asked.
    EXPECT_EQ(CreateDynamicFont({}, 24)->GetFontSize(), 24);
}

// Fonts with materials: the shaders started, materials registered (without the built-in resources a
// material keeps the error shader, which is not loaded here).
class FontMaterialTest : public FontTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up before the shaders and goes down after them; TearDown mirrors
        // this order.
        FontTest::SetUp();
        StartShaders();
    }
    void TearDown() override
    {
        StopShaders();
        FontTest::TearDown();
    }
    void RegisterClasses() override
    {
        FontTest::RegisterClasses();
        RegisterTextAssetClass();
        RegisterShaderClass();
        RegisterMaterialClass();
    }
};

TEST_F(FontMaterialTest, ACreatedFontsMaterialIsNamedAfterItAndHoldsItsTexture)
{
    Font* font = CreateDynamicFont({"DejaVu Sans"}, 24);
    ASSERT_NE(font, nullptr);
    const Material* material = DereferencePPtr<Material>(font->GetDefaultMaterial());
    ASSERT_NE(material, nullptr);
    EXPECT_STREQ(material->GetName(), "DejaVu Sans");
    const Texture* texture = material->GetTexture(GetFastPropertyID("_MainTex"));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetInstanceID(), font->GetTexture());
}

// The font's texture is its own when that resolves, else its material's "_MainTex", else none.
TEST_F(FontMaterialTest, TheTextureComesFromTheMaterialWhenTheFontHasNone)
{
    Font* font = MakeFont();
    Material* material = Produce<Material>();
    font->SetDefaultMaterial(material->GetInstanceID());
    EXPECT_EQ(font->GetTexture(), 0);

    Texture2D* ofMaterial = Produce<Texture2D>();
    material->SaveTexture(GetFastPropertyID("_MainTex"), ofMaterial);
    EXPECT_EQ(font->GetTexture(), ofMaterial->GetInstanceID());

    Texture2D* own = Produce<Texture2D>();
    font->SetTexture(own->GetInstanceID());
    // The material still holds its texture; the font's own takes precedence.
    EXPECT_EQ(font->GetTexture(), own->GetInstanceID());
}

TEST_F(FontTest, UnreadableFontDataLeavesTheFontWithoutAFaceOfItsOwn)
{
    const std::vector<char> whole = ReadFontFile("DejaVuSans.ttf");
    const std::vector<std::vector<char>> broken = {
        std::vector<char>(whole.begin(), whole.begin() + 700),
        std::vector<char>(64, '\x7F'),
        [&]
        {
            std::vector<char> data = whole;
            // The header of such a font file takes 12 bytes and the directory follows. Bytes 12 to
            // 199 are overwritten and the rest stays, so the data begins like a font and fails
            // only at its tables.
            std::fill(data.begin() + 12, data.begin() + 200, '\xFF'); // the table directory
            return data;
        }(),
    };
    for (const std::vector<char>& data : broken)
    {
        ReportCapture reports;
        Font* font = MakeDynamicFont(data, 16, {"DejaVu Sans"});
        // Exactly one report: turning to the installed family afterwards adds none.
        ASSERT_TRUE(reports.ExpectReportCount(1)) << data.size();
        EXPECT_EQ(reports.Reports()[0].text, "Failed to load font from memory");
        EXPECT_EQ(reports.Reports()[0].mode, 1u);
        EXPECT_THAT(font->GetFontNames(), ElementsAre("DejaVu Sans"));
        // The installed family serves it, opened from its file.
        const OSFontRegistry::Location* installed =
            OSFontRegistry::Get()->Find(FontFaceKey{"DejaVu Sans", 0});
        ASSERT_NE(installed, nullptr);
        EXPECT_FALSE(installed->path.empty());
        EXPECT_GT(font->GetAscent(), 10.0f);
        RenderedGlyph glyph;
        font->RenderGlyph('A', 0, 0, glyph);
        EXPECT_NE(glyph.bitmap, nullptr);
    }
}

TEST_F(FontTest, ReadingNewFontDataClosesTheFacesOfTheOld)
{
    Font* font = MakeDynamicFont(ReadFontFile("DejaVuSans.ttf"), 16);
    EXPECT_FALSE(font->GetFaceCache().IsEmpty());
    const std::vector<uint8_t> stored = StoredFont(false, Font::kDynamicFont, {}, {});
    // Only the read runs, without an awake, so nothing opens faces on the new data, and the empty
    // cache shows that the old ones were closed.
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*font, stored), stored.size());
    EXPECT_TRUE(font->GetFaceCache().IsEmpty());
}
