#include "FontTestFixture.h"
#include "ReferenceFreeType.h"
#include "TextFrameClock.h"

#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/text/richtext/RichTextTags.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::Pair;

namespace
{
// The recording device keeping every rectangle written into a texture (the bytes of small ones).
class SubUploadDevice : public RecordingGfxDevice
{
public:
    struct SubUpload
    {
        int32_t textureID, level, x, y, width, height, format, colorSpace;
        bool allZero;
        std::vector<uint8_t> bytes;
    };

    void UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t mipLevel,
                                int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                int32_t colorSpace) override
    {
        const bool allZero = std::all_of(data, data + dataSize, [](uint8_t byte) { return byte == 0; });
        std::vector<uint8_t> bytes;
        if (dataSize <= kKeptBytes)
            bytes.assign(data, data + dataSize);
        subUploads.push_back({textureID, mipLevel, x, y, width, height, format, colorSpace, allZero, bytes});
    }
    void UploadTexture2D(int32_t textureID, int32_t, const uint8_t*, size_t, int32_t width, int32_t height,
                         int32_t format, int32_t, uint32_t, int32_t) override
    {
        textureUploads.push_back({textureID, width, height, format});
    }

    static constexpr size_t kKeptBytes = 4096;
    std::vector<SubUpload> subUploads;
    std::vector<std::vector<int32_t>> textureUploads;
};

// `count` distinct printable characters from `first` on, skipping what DejaVu Sans draws without pixels.
std::u16string DistinctCharacters(char16_t first, int32_t count)
{
    std::u16string text;
    for (char16_t code = first; static_cast<int32_t>(text.size()) < count; ++code)
    {
        if (code != 0x7F && (code < 0x80 || code > 0xA0) && code != 0xAD)
            text.push_back(code);
    }
    return text;
}

// Dynamic DejaVu Sans fonts with their glyph textures on the recording device (largest texture 4096), with
// the frame count the tests advance.
class GlyphCacheTest : public FontTest
{
protected:
    void RegisterClasses() override
    {
        FontTest::RegisterClasses();
        RegisterTimeManagerClass();
    }
    void SetUp() override
    {
        FontTest::SetUp();
        ResetGfxCaps();
        GetGfxCaps().maxTextureSize = 4096;
        SetGfxDevice(&uploads);
    }
    void TearDown() override
    {
        FontTest::TearDown();
        ResetGfxCaps();
    }

    Font* MakeGlyphFont(int32_t size)
    {
        Font* font = MakeDynamicFont(fontData, size);
        texture = Produce<Texture2D>();
        font->SetTexture(texture->GetInstanceID());
        EXPECT_TRUE(font->ResetCachedTexture());
        return font;
    }

    bool Request(Font& font, const std::u16string& text, int32_t size = 0, int32_t style = 0,
                 const RichTextTags& tags = RichTextTags())
    {
        return font.RequestCharactersInTexture(text.data(), static_cast<int32_t>(text.size()), size, style,
                                               tags);
    }

    bool Has(Font& font, char16_t code, int32_t size = 0, int32_t style = 0)
    {
        return font.HasCharacterInTexture(code, size, style);
    }

    std::vector<char> fontData = ReadFontFile("DejaVuSans.ttf");
    SubUploadDevice uploads;
    TextFrameClock frames;
    Texture2D* texture = nullptr;
};
} // namespace

TEST_F(GlyphCacheTest, AResetMakesTheTextureOnceClearsItAndSizesTheBlocksFromTheFontSize)
{
    Font* font = MakeGlyphFont(16);
    EXPECT_EQ(texture->GetDataWidth(), 256);
    EXPECT_EQ(texture->GetDataHeight(), 256);
    EXPECT_EQ(texture->GetTextureFormat(), kTexFormatAlpha8);
    EXPECT_TRUE(texture->IsDeviceManaged());
    ASSERT_EQ(uploads.textureUploads.size(), 1u);
    ASSERT_EQ(uploads.subUploads.size(), 1u);
    const SubUploadDevice::SubUpload& fill = uploads.subUploads[0];
    EXPECT_EQ(fill.textureID, texture->Texture::GetTextureID());
    EXPECT_EQ(std::vector<int32_t>({fill.level, fill.x, fill.y, fill.width, fill.height, fill.format}),
              std::vector<int32_t>({0, 0, 0, 256, 256, kTexFormatAlpha8}));
    EXPECT_TRUE(fill.allZero);
    // 8 x 16 is 128: a power of two already.
    EXPECT_EQ(font->GetGlyphPacker().GetBlockSide(), 128u);

    // A second reset keeps the texture, clears it again and forgets the glyphs.
    ASSERT_TRUE(Request(*font, u"ab"));
    EXPECT_EQ(font->GetCharacterInfos().size(), 2u);
    uploads.subUploads.clear();
    EXPECT_TRUE(font->ResetCachedTexture());
    EXPECT_EQ(uploads.textureUploads.size(), 1u);
    ASSERT_EQ(uploads.subUploads.size(), 1u);
    EXPECT_TRUE(uploads.subUploads[0].allZero);
    EXPECT_TRUE(font->GetCharacterInfos().empty());
    EXPECT_FALSE(Has(*font, 'a'));

    // 8 x 40 = 320 asks for blocks of 512, no wider than the texture.
    Font* large = MakeGlyphFont(40);
    EXPECT_EQ(large->GetGlyphPacker().GetBlockSide(), 256u);
}

TEST_F(GlyphCacheTest, GlyphWritesCarryTheStoredColourSpaceOnlyInLinearSpace)
{
    Font* font = MakeGlyphFont(16);
    texture->SetStoredColorSpaceNoApply(1);
    ASSERT_TRUE(Request(*font, u"a"));
    colorSpace.colorSpace = kLinearColorSpace;
    ASSERT_TRUE(Request(*font, u"b"));
    ASSERT_EQ(uploads.subUploads.size(), 3u);
    EXPECT_EQ(uploads.subUploads[1].colorSpace, 0);
    EXPECT_EQ(uploads.subUploads[2].colorSpace, 1);
}

// Each record's uv rectangle names the cell its bitmap was written to, and the bitmap is FreeType's own
// (turned for a glyph wider than high); the quad is FreeType's placement below the ascent.
TEST_F(GlyphCacheTest, EachGlyphIsWrittenAtItsCellAsFreeTypeDrawsIt)
{
    Font* font = MakeGlyphFont(16);
    ReferenceFreeType reference(fontData);
    frames.AdvanceTo(7);
    const char16_t kEmDash = 0x2014;
    const std::u16string text = {u'A', u'g', kEmDash};
    ASSERT_TRUE(Request(*font, text, 32));
    ASSERT_EQ(uploads.subUploads.size(), 1u + text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        SCOPED_TRACE(i);
        const ReferenceGlyph drawn = reference.Draw(text[i], 32, 0x10000, 0, FT_LOAD_NO_HINTING);
        const TexturedGlyph expected = AsTexturedGlyph(drawn);
        const CharacterInfo& record = font->GetCharacterInfos()[i];
        const SubUploadDevice::SubUpload& written = uploads.subUploads[1 + i];
        EXPECT_EQ(record.index, text[i]);
        EXPECT_EQ(record.size, 32);
        EXPECT_EQ(record.style, 0);
        EXPECT_EQ(record.lastUsedFrame, 7);
        EXPECT_EQ(record.flipped, expected.flipped);
        EXPECT_EQ(record.flipped, text[i] == kEmDash);
        EXPECT_EQ(written.width, expected.width);
        EXPECT_EQ(written.height, expected.rows);
        EXPECT_EQ(written.bytes, expected.pixels);
        EXPECT_FLOAT_EQ(record.uv.x, written.x / 256.0f);
        EXPECT_FLOAT_EQ(record.uv.y, static_cast<float>(written.y + expected.rows) / 256.0f);
        EXPECT_FLOAT_EQ(record.uv.width, expected.width / 256.0f);
        EXPECT_FLOAT_EQ(record.uv.height, -expected.rows / 256.0f);
        EXPECT_EQ(record.vert.x, drawn.left);
        EXPECT_FLOAT_EQ(record.vert.y, static_cast<float>(drawn.top) - font->GetAscent());
        EXPECT_EQ(record.vert.width, drawn.width);
        EXPECT_EQ(record.vert.height, -drawn.rows);
        EXPECT_EQ(record.width, std::floor(static_cast<double>(drawn.horizontalAdvance) / 64.0 + 0.5));
    }
}

TEST_F(GlyphCacheTest, CellsGoToCornerPointsAndSlideLeftAndUpButNeverOntoTheEdge)
{
    GlyphPacker packer;
    packer.Restart(16, 16);
    std::vector<std::pair<int32_t, int32_t>> corners;
    for (const auto& [width, height] : {std::pair(3, 4), std::pair(5, 5), std::pair(5, 5)})
    {
        GlyphCell cell;
        ASSERT_TRUE(packer.Place(width, height, 16, 16, cell));
        corners.emplace_back(cell.x, cell.y);
    }
    // The third cell is found at (3, 5), below the second, and slides left over the first to x = 1.
    EXPECT_THAT(corners, ElementsAre(Pair(0, 0), Pair(3, 0), Pair(1, 5)));
}

TEST_F(GlyphCacheTest, AtSize16GlyphsFillFourBlocksOf128RowByRowBeforeTheTextureIsFull)
{
    Font* font = MakeGlyphFont(16);
    const GlyphPacker& packer = font->GetGlyphPacker();
    std::vector<std::pair<int32_t, int32_t>> firstCells;
    uint32_t block = 4;
    int32_t added = 0;
    while (font->AddCharacterToTexture('W', 16, 0))
    {
        ++added;
        const SubUploadDevice::SubUpload& cell = uploads.subUploads.back();
        if (packer.GetBlockIndex() != block)
        {
            block = packer.GetBlockIndex();
            firstCells.emplace_back(cell.x, cell.y);
        }
        const int32_t originX = static_cast<int32_t>(block % 2) * 128;
        const int32_t originY = static_cast<int32_t>(block / 2) * 128;
        ASSERT_GE(cell.x, originX);
        ASSERT_GE(cell.y, originY);
        ASSERT_LE(cell.x + cell.width, originX + 128);
        ASSERT_LE(cell.y + cell.height, originY + 128);
        ASSERT_LT(added, 1000);
    }
    EXPECT_THAT(firstCells, ElementsAre(Pair(0, 0), Pair(128, 0), Pair(0, 128), Pair(128, 128)));
    EXPECT_EQ(block, 3u);
    EXPECT_EQ(font->GetCharacterInfos().size(), static_cast<size_t>(added));
}

// A full texture is rebuilt with this frame's characters: at the same size while they are at most 0.8 of
// the records, one side doubled otherwise, and doubled on every further failure of the same request.
TEST_F(GlyphCacheTest, AFullTextureIsRebuiltWithThisFramesCharactersGrowingOnlyWhenTheyAreMany)
{
    // The sizes the texture was cleared at since the last call: one clear per rebuild.
    const auto rebuilds = [this]
    {
        std::vector<std::pair<int32_t, int32_t>> sizes;
        for (const SubUploadDevice::SubUpload& upload : uploads.subUploads)
        {
            if (upload.width * upload.height >= 256 * 256)
                sizes.emplace_back(upload.width, upload.height);
        }
        uploads.subUploads.clear();
        return sizes;
    };
    Font* font = MakeGlyphFont(16);
    frames.AdvanceTo(1);
    // About 380 glyphs of these fit into 256 x 256 at size 16.
    ASSERT_TRUE(Request(*font, DistinctCharacters(0x21, 300)));
    ASSERT_THAT(rebuilds(), ElementsAre(Pair(256, 256)));

    // Few characters this frame: the texture is rebuilt at its size, keeping what this frame used.
    frames.AdvanceTo(2);
    ASSERT_TRUE(Request(*font, u"!"));
    const std::u16string greek = DistinctCharacters(0x391, 100);
    ASSERT_TRUE(Request(*font, greek));
    EXPECT_THAT(rebuilds(), ElementsAre(Pair(256, 256)));
    EXPECT_TRUE(Has(*font, u'!'));
    EXPECT_FALSE(Has(*font, u'"'));
    for (char16_t code : greek)
        EXPECT_TRUE(Has(*font, code)) << static_cast<int32_t>(code);
    EXPECT_EQ(font->GetCharacterInfos().size(), 101u);

    // Characters four times larger: at the first failure the kept ones are few against the records, yet
    // they do not fit at that size; each further failure doubles a side.
    frames.AdvanceTo(3);
    const std::u16string cyrillic = DistinctCharacters(0x410, 60);
    ASSERT_TRUE(Request(*font, cyrillic, 64));
    const std::vector<std::pair<int32_t, int32_t>> sizes = rebuilds();
    ASSERT_GE(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], std::pair(256, 256));
    EXPECT_EQ(sizes[1], std::pair(256, 512));
    for (char16_t code : cyrillic)
        EXPECT_TRUE(Has(*font, code, 64)) << static_cast<int32_t>(code);

    // Many characters at once: the first failure already doubles.
    Font* fresh = MakeGlyphFont(16);
    rebuilds();
    ASSERT_TRUE(Request(*fresh, DistinctCharacters(0x21, 400)));
    EXPECT_THAT(rebuilds(), ElementsAre(Pair(256, 512)));
}

// A frame whose characters overflow the largest texture fails and reports once, however often it asks; the
// texture is left empty at that size, so that a later frame's characters are placed again.
TEST_F(GlyphCacheTest, AFrameOverflowingTheSizeLimitReportsOnceAndALaterFrameDrawsAgain)
{
    struct Case
    {
        int32_t deviceMaximum;
        int32_t glyphSize;
        std::string limit;
    };
    const Case cases[] = {{256, 16, "256"}, {16384, 500, "4096"}};
    int32_t caseStart = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.limit);
        GetGfxCaps().maxTextureSize = c.deviceMaximum;
        Font* font = MakeGlyphFont(c.glyphSize);
        font->SetName("Glyphs");
        const std::u16string text = DistinctCharacters(0x21, 400);
        const std::string message =
            "Failed to update dynamic font (Glyphs) texture; all the needed characters "
            "do not fit onto a single texture (max size " +
            c.limit + "). Try using less text or a smaller font size.";
        for (int32_t frame : {1, 2})
        {
            frames.AdvanceTo(caseStart + frame);
            ReportCapture reports;
            EXPECT_FALSE(Request(*font, text));
            EXPECT_FALSE(Request(*font, text));
            ASSERT_TRUE(reports.ExpectReportCount(1)) << "frame " << frame;
            EXPECT_EQ(reports.Reports()[0].text, message);
            EXPECT_EQ(std::to_string(font->GetTextureWidth()), c.limit);
            EXPECT_EQ(std::to_string(font->GetTextureHeight()), c.limit);
        }

        frames.AdvanceTo(caseStart + 12);
        caseStart += 12;
        uploads.subUploads.clear();
        ASSERT_TRUE(Request(*font, u"a"));
        ASSERT_TRUE(font->HasCharacterInTexture(u'a', 0, 0));
        ASSERT_EQ(font->GetCharacterInfos().size(), 1u) << "the overflowing frame's characters are gone";
        const Rectf uv = font->GetCharacterInfos()[0].uv;
        EXPECT_TRUE(uv.x >= 0.0f && uv.x + uv.width <= 1.0f && uv.y <= 1.0f && uv.y + uv.height >= 0.0f);
        ASSERT_FALSE(uploads.subUploads.empty());
        EXPECT_FALSE(uploads.subUploads.back().allZero) << "the glyph's pixels are written";
        EXPECT_EQ(std::to_string(uploads.subUploads.back().textureID),
                  std::to_string(texture->Texture::GetTextureID()));
    }
}

TEST_F(GlyphCacheTest, RequestsSkipTagsAndControlCodesAndStoreSizesAbove500As500)
{
    Font* font = MakeGlyphFont(16);
    const std::u16string text = u"a\n<b>c</b>\t<size=30>d</size>";
    RichTextTags tags;
    ParseRichTextTags(text.data(), static_cast<int32_t>(text.size()), tags);
    ASSERT_EQ(tags.size(), 4u);
    ASSERT_TRUE(Request(*font, text, 0, 0, tags));
    std::vector<std::vector<int32_t>> records;
    for (const CharacterInfo& record : font->GetCharacterInfos())
        records.push_back({static_cast<int32_t>(record.index), record.size, record.style});
    EXPECT_THAT(records,
                ElementsAre(ElementsAre('a', 0, 0), ElementsAre('c', 0, 1), ElementsAre('d', 30, 0)));

    ASSERT_TRUE(Request(*font, u"e", 600));
    ASSERT_EQ(font->GetCharacterInfos().size(), 4u);
    EXPECT_TRUE(Has(*font, 'e', 500));
    const size_t written = uploads.subUploads.size();
    ASSERT_TRUE(Request(*font, u"e", 600));
    EXPECT_EQ(font->GetCharacterInfos().size(), 4u);
    EXPECT_EQ(uploads.subUploads.size(), written);
}

// A character no face has gets a record of width 0, which lookups of the direct table count as absent; a
// request still finds it, so that it is not added again each time it is asked for.
TEST_F(GlyphCacheTest, ACharacterNoFaceHasKeepsOneRecordOverManyFrames)
{
    Font* font = MakeGlyphFont(16);
    const char16_t kDelete = 0x7F;
    for (int32_t frame = 1; frame <= 10; ++frame)
    {
        frames.AdvanceTo(frame);
        ASSERT_TRUE(Request(*font, std::u16string(3, kDelete)));
    }
    ASSERT_EQ(font->GetCharacterInfos().size(), 1u);
    EXPECT_EQ(font->GetCharacterInfos()[0].width, 0.0f);
    EXPECT_FALSE(Has(*font, kDelete));
}

TEST_F(GlyphCacheTest, LoadingCreatingAndRenamingADynamicFontResetItsTexture)
{
    Font* loaded = MakeDynamicFont(fontData, 16);
    texture = Produce<Texture2D>();
    loaded->SetTexture(texture->GetInstanceID());
    loaded->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_EQ(texture->GetDataWidth(), 256);
    EXPECT_TRUE(texture->IsDeviceManaged());
    ASSERT_EQ(uploads.subUploads.size(), 1u);

    ASSERT_TRUE(Request(*loaded, u"x"));
    loaded->SetFontNames(loaded->GetFontNames());
    EXPECT_EQ(loaded->GetCharacterInfos().size(), 1u);
    loaded->SetFontNames({"DejaVu Sans", "DejaVu Serif"});
    EXPECT_TRUE(loaded->GetCharacterInfos().empty());

    Font* created = CreateDynamicFont({"DejaVu Sans"}, 24);
    ASSERT_NE(created, nullptr);
    const Texture2D* createdTexture = DereferencePPtr<Texture2D>(created->GetTexture());
    ASSERT_NE(createdTexture, nullptr);
    EXPECT_EQ(createdTexture->GetDataWidth(), 256);
    EXPECT_TRUE(createdTexture->IsDeviceManaged());
    // 8 x 24 = 192 asks for blocks of 256.
    EXPECT_EQ(created->GetGlyphPacker().GetBlockSide(), 256u);
}
