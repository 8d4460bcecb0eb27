/*
 * Checks how a dynamic font finds, opens and draws its FreeType faces, with the same bytes
 * measured and drawn through a separate reference as the yardstick. Lookups go through a face
 * cache owned by the font and, for installed fonts, through one shared registry that remembers
 * hits and misses by family and style. That registry is null until the first installed-font lookup
 * or listing, so a test makes such a call before it reads an entry. Which of the two comes first
 * also changes what a listing holds. Tests that must keep installed fonts out use font data with a
 * renamed family.
 */
#include "FontTestFixture.h"
#include "ReferenceFreeType.h"

#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/text/fonts/FallbackFontFamilies.h"
#include "Runtime/text/fonts/OSFontRegistry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Not;

namespace
{
// A family no installed font has; the fallback families of another platform are not installed either.
const char* const kUnknownFamily = "Oxlen Missing Family";

// DejaVu Sans with its family renamed (every "DejaVu" of the file made "Dexavu", in ASCII and UTF-16), so
// that the installed DejaVu fonts never answer for it.
std::vector<char> RenamedDejaVuSans()
{
    std::vector<char> data = ReadFontFile("DejaVuSans.ttf");
    // Both names are six bytes long, so the replacement is done in place and no offset inside the
    // font file moves.
    const std::string from = "DejaVu";
    const std::string to = "Dexavu";
    // The bound adds to the index instead of subtracting from the size, so data shorter than the
    // name, or empty, ends the loop at once instead of wrapping around.
    for (size_t i = 0; i + from.size() <= data.size(); ++i)
    {
        if (std::memcmp(data.data() + i, from.data(), from.size()) == 0)
            std::memcpy(data.data() + i, to.data(), to.size());
        // The UTF-16 form takes two bytes per character, 12 for this name, so it needs a bound of
        // its own: near the end of the data the ASCII form may still fit where this one does not.
        bool wide = i + 2 * from.size() <= data.size();
        // Matches big-endian UTF-16, where each of these letters is a zero byte followed by its
        // ASCII code; the replacement then rewrites just the second byte of each pair.
        for (size_t k = 0; wide && k < from.size(); ++k)
            wide = data[i + 2 * k] == 0 && data[i + 2 * k + 1] == from[k];
        if (wide)
        {
            for (size_t k = 0; k < to.size(); ++k)
                data[i + 2 * k + 1] = to[k];
        }
    }
    return data;
}

// Packs the bitmap into width times rows bytes. Consecutive rows lie pitch bytes apart, which can
// be more than the width, so the padding is left out and the result compares directly with the
// reference's pixels. Callers check that the bitmap is not null first.
std::vector<uint8_t> Rows(const RenderedGlyph& glyph)
{
    std::vector<uint8_t> pixels;
    for (int32_t row = 0; row < glyph.rows; ++row)
        pixels.insert(pixels.end(), glyph.bitmap + row * glyph.pitch,
                      glyph.bitmap + row * glyph.pitch + glyph.width);
    return pixels;
}

// Gives -1 for a missing face, which equals none of the styles 0 to 3, so a failed lookup shows up
// as a failed comparison instead of a null dereference.
int32_t StyleOf(FT_Face face)
{
    return face != nullptr ? FontStyleOfFreeTypeFlags(face->style_flags) : -1;
}
} // namespace

TEST_F(FontTest, DejaVuSansFromDataAndInstalledHasFreeTypesMetrics)
{
    const std::vector<char> data = ReadFontFile("DejaVuSans.ttf");
    ReferenceFreeType reference(data);
    float ascent = 0;
    float lineSpacing = 0;
    reference.Metrics(16, ascent, lineSpacing);
    // Guards the comparisons below: if the reference failed and left its zeros, a font without a
    // face, whose ascent is 0 too, would otherwise pass.
    ASSERT_GT(ascent, 10.0f);

    Font* fromData = MakeDynamicFont(data, 16);
    EXPECT_THAT(fromData->GetFontNames(), ElementsAre("DejaVu Sans"));
    FT_Face face = nullptr;
    // Set-up has already opened the face under the plain key, so the cache answers without a
    // lookup by character.
    EXPECT_TRUE(fromData->GetFaceCache().Find(FontFaceKey{"DejaVu Sans", 0}, face));
    EXPECT_NE(face, nullptr);
    EXPECT_EQ(fromData->GetAscent(), ascent);
    EXPECT_EQ(fromData->GetLineSpacing(), lineSpacing);

    // The family's name alone finds the installed face, read from its file.
    Font* installed = MakeDynamicFont({}, 16, {"DejaVu Sans"});
    EXPECT_EQ(installed->GetAscent(), ascent);
    EXPECT_EQ(installed->GetLineSpacing(), lineSpacing);
    // The registry can be dereferenced here because setting up the installed font had to look its
    // family up.
    const OSFontRegistry::Location* location = OSFontRegistry::Get()->Find(FontFaceKey{"DejaVu Sans", 0});
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->index, 0);
    EXPECT_NE(location->path.find("DejaVuSans.ttf"), EngineString::npos) << location->path;
}

TEST_F(FontTest, AStyledFaceFromDataIsFoundWithItsStyleAndPlain)
{
    struct Case
    {
        const char* file;
        int32_t style;
    };
    // The style is a set of bits, bold 1 and italic 2, so the bold oblique file has 1 + 2 = 3.
    for (const Case& c : {Case{"DejaVuSans-Bold.ttf", 1}, Case{"DejaVuSans-BoldOblique.ttf", 3}})
    {
        Font* font = MakeDynamicFont(ReadFontFile(c.file), 16);
        EXPECT_THAT(font->GetFontNames(), ElementsAre("DejaVu Sans")) << c.file;
        FontFaceCache& cache = font->GetFaceCache();
        // Both lookups use the same family name, and the font's data holds the sole face there is
        // to answer them; they differ just in the style of the key.
        FT_Face styled = cache.FindFaceForCharacter(font->GetFontNames(), {}, c.style, 'A');
        FT_Face plain = cache.FindFaceForCharacter(font->GetFontNames(), {}, 0, 'A');
        EXPECT_EQ(StyleOf(styled), c.style) << c.file;
        // Asking for style 0 does not change what the face is: its flags still report the style of
        // the file, so a bold file answers the plain request with 1.
        EXPECT_EQ(StyleOf(plain), c.style) << c.file;
        EXPECT_NE(styled, plain) << "the plain key holds a face of its own";
        // Both were opened from the data: no installed font was looked up.
        EXPECT_EQ(OSFontRegistry::Get(), nullptr) << c.file;
    }
}

TEST_F(FontTest, AFamilyNameWithBoldIsAskedAsTheBareFamilyInBold)
{
    Font* font = MakeDynamicFont({}, 16, {"DejaVu Sans Bold"});
    // The request is for style 0; the bold comes from the last word of the family name.
    FT_Face face = font->GetFaceCache().FindFaceForCharacter(font->GetFontNames(), {}, 0, 'A');
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->family_name, "DejaVu Sans");
    EXPECT_EQ(StyleOf(face), 1);
    const OSFontRegistry& registry = *OSFontRegistry::Get();
    // The whole name was tried as a family first and left an entry with an empty path, which marks
    // a miss. The bare family with style 1 then has the entry with the real file.
    const OSFontRegistry::Location* whole = registry.Find(FontFaceKey{"DejaVu Sans Bold", 0});
    ASSERT_NE(whole, nullptr);
    EXPECT_TRUE(whole->path.empty());
    const OSFontRegistry::Location* bare = registry.Find(FontFaceKey{"DejaVu Sans", 1});
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(bare->path.find("DejaVuSans-Bold.ttf"), EngineString::npos) << bare->path;
}

TEST_F(FontTest, StylesAFaceLacksAreDrawnWithTheSyntheticTransform)
{
    // With the family renamed, the installed bold and oblique DejaVu files cannot answer for the
    // missing styles, so the font has to synthesise them from its plain face.
    const std::vector<char> data = RenamedDejaVuSans();
    Font* font = MakeDynamicFont(data, 32);
    ASSERT_THAT(font->GetFontNames(), ElementsAre("Dexavu Sans"));
    ReferenceFreeType reference(data);
    struct Case
    {
        int32_t style;
        FT_Fixed xx, xy;
    };
    // The values are 16.16 fixed point: 0x14000 is 1.25, the widening for bold, and 0x4000 is
    // 0.25, the slant for italic. Style 3 combines both, and style 0 is the identity with 0x10000
    // as 1.0.
    const Case cases[] = {{0, 0x10000, 0}, {1, 0x14000, 0}, {2, 0x10000, 0x4000}, {3, 0x14000, 0x4000}};
    RenderedGlyph plain;
    // Size 0 stands for the font's own size, here 32, so this glyph can be compared with the bold
    // one drawn at 32 below.
    font->RenderGlyph('M', 0, 0, plain);
    ASSERT_NE(plain.bitmap, nullptr);
    for (const Case& c : cases)
    {
        RenderedGlyph glyph;
        font->RenderGlyph('M', 32, c.style, glyph);
        const ReferenceGlyph expected = reference.Draw('M', 32, c.xx, c.xy, FT_LOAD_NO_HINTING);
        ASSERT_NE(glyph.bitmap, nullptr) << c.style;
        EXPECT_EQ(glyph.width, expected.width) << c.style;
        EXPECT_EQ(glyph.rows, expected.rows) << c.style;
        EXPECT_EQ(Rows(glyph), expected.pixels) << c.style;
        // The height is negative because the rectangle runs downwards from its top edge while y
        // grows upwards.
        EXPECT_EQ(glyph.vert.height, -static_cast<float>(glyph.rows)) << c.style;
    }
    RenderedGlyph bold;
    font->RenderGlyph('M', 32, 1, bold);
    // Bitmap widths are whole pixels, so the stretched outline may land up to one pixel away from
    // 1.25 times the plain width.
    EXPECT_NEAR(bold.width, 1.25 * plain.width, 1.0);
    // The advance comes from the untransformed metrics.
    EXPECT_EQ(bold.advance, plain.advance);
}

TEST_F(FontTest, GlyphsHaveFreeTypesPlacementAndAdvance)
{
    const std::vector<char> data = ReadFontFile("DejaVuSans.ttf");
    Font* font = MakeDynamicFont(data, 16);
    RenderedGlyph glyph;
    font->RenderGlyph('g', 16, 0, glyph);
    ReferenceFreeType reference(data);
    // The identity transform and the unhinted flag match what the font uses in its initial
    // rendering mode.
    const ReferenceGlyph expected = reference.Draw('g', 16, 0x10000, 0, FT_LOAD_NO_HINTING);
    ASSERT_NE(glyph.bitmap, nullptr);
    // FreeType's left and top, the top taken down by the ascent; the advance rounded to whole pixels.
    EXPECT_EQ(glyph.vert.x, static_cast<float>(expected.left));
    EXPECT_EQ(glyph.vert.y, static_cast<float>(expected.top) - font->GetAscent());
    EXPECT_EQ(glyph.vert.width, static_cast<float>(expected.width));
    // FreeType gives the advance in 64ths of a pixel. Adding 0.5 before the floor rounds to the
    // nearest pixel: raw values from 608 to 671 give 10, and 672, which is 10.5 pixels, gives 11.
    EXPECT_EQ(glyph.advance, std::floor(static_cast<double>(expected.horizontalAdvance) / 64.0 + 0.5));
    EXPECT_EQ(glyph.advance, 10.0f);

    // A space has an advance and no pixels; a character no face has, nothing at all.
    RenderedGlyph space;
    font->RenderGlyph(' ', 16, 0, space);
    EXPECT_EQ(space.bitmap, nullptr);
    EXPECT_EQ(space.advance, 5.0f);
    RenderedGlyph missing;
    // A leftover value put in on purpose: the call has to clear the output even when no face has
    // the character.
    missing.advance = 3;
    font->RenderGlyph(0xFFFF, 16, 0, missing);
    EXPECT_EQ(missing.bitmap, nullptr);
    EXPECT_EQ(missing.advance, 0.0f);
    EXPECT_EQ(missing.width, 0);
}

// The face keeps the size a glyph set until another size is asked for; measuring the face at a size of its
// own sets it too, so the next glyph sets its size again.
TEST_F(FontTest, EachGlyphIsDrawnAtItsOwnSizeWhateverTheFaceWasSetToLast)
{
    const std::vector<char> data = ReadFontFile("DejaVuSans.ttf");
    Font* font = MakeDynamicFont(data, 16);
    ReferenceFreeType reference(data);
    constexpr int32_t kMeasure = 0;
    // The order covers each change of state: the same size twice, a new size, and after each
    // measuring the size of the glyph before it. In 32, measure, 32 the face stands at 48 in
    // between, so a font that remembered just its last glyph size would draw the second 32
    // wrongly.
    for (int32_t size : {16, 16, 32, kMeasure, 32, 16, kMeasure, 16})
    {
        if (size == kMeasure)
        {
            float ascent = 0.0f;
            float lineSpacing = 0.0f;
            // Measures at 48, which is neither glyph size, so a size left over from here changes
            // the bitmap that follows.
            ASSERT_TRUE(
                font->GetFaceCache().GetFaceMetrics(font->GetFontNames(), 48, {}, ascent, lineSpacing));
            continue;
        }
        RenderedGlyph glyph;
        font->RenderGlyph('g', size, 0, glyph);
        const ReferenceGlyph expected = reference.Draw('g', size, 0x10000, 0, FT_LOAD_NO_HINTING);
        ASSERT_NE(glyph.bitmap, nullptr) << size;
        EXPECT_EQ(glyph.width, expected.width) << size;
        EXPECT_EQ(glyph.rows, expected.rows) << size;
        EXPECT_EQ(Rows(glyph), expected.pixels) << size;
    }
}

TEST_F(FontTest, RenderingModesChooseTheLoadFlags)
{
    EXPECT_EQ(GetFontRenderingLoadFlags(0), FT_LOAD_NO_HINTING);
    EXPECT_EQ(GetFontRenderingLoadFlags(1), FT_LOAD_DEFAULT);
    EXPECT_EQ(GetFontRenderingLoadFlags(2), 0x20000);
    EXPECT_EQ(GetFontRenderingLoadFlags(3), FT_LOAD_NO_HINTING);
    // Capturing starts after the four known modes, so the single report expected below comes from
    // mode 4, which falls back to the flags of mode 0.
    ReportCapture reports;
    EXPECT_EQ(GetFontRenderingLoadFlags(4), FT_LOAD_NO_HINTING);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, "Unknown font rendering mode.");
    EXPECT_EQ(reports.Reports()[0].mode, 1u);

    // One bit per pixel: every byte is 0 or 255, and both occur.
    Font* font = MakeDynamicFont(ReadFontFile("DejaVuSans.ttf"), 24);
    font->SetFontRenderingMode(2);
    RenderedGlyph glyph;
    font->RenderGlyph('@', 0, 0, glyph);
    ASSERT_NE(glyph.bitmap, nullptr);
    // Rows are padded to a multiple of four bytes. Rows() drops that padding, so the zero looked
    // for below has to be a real pixel.
    EXPECT_EQ(glyph.pitch % 4, 0);
    const std::vector<uint8_t> pixels = Rows(glyph);
    EXPECT_THAT(pixels, Contains(0));
    EXPECT_THAT(pixels, Contains(255));
    // This check alone would pass for an empty glyph or one of a single value; the two before it
    // rule that out.
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t p) { return p == 0 || p == 255; }));
}

TEST_F(FontTest, AFamilyThePlatformLacksIsRememberedMissing)
{
    FontFaceCache cache;
    EXPECT_EQ(OSFontRegistry::LoadFace(cache, FontFaceKey{kUnknownFamily, 0}), nullptr);
    const OSFontRegistry::Location* missing = OSFontRegistry::Get()->Find(FontFaceKey{kUnknownFamily, 0});
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->path.empty());
    // A miss is stored with index 0, unlike the -1 of a listed font whose index is still to be
    // found.
    EXPECT_EQ(missing->index, 0);
    // The cache is not touched for a missing font, and a second lookup answers from the registry.
    EXPECT_TRUE(cache.IsEmpty());
    EXPECT_EQ(OSFontRegistry::LoadFace(cache, FontFaceKey{kUnknownFamily, 0}), nullptr);
    // Comparing addresses shows that the second lookup kept the entry of the first instead of
    // making another.
    EXPECT_EQ(OSFontRegistry::Get()->Find(FontFaceKey{kUnknownFamily, 0}), missing);
}

TEST_F(FontTest, InstalledNamesAfterLookupsListOnlyTheLookedUpKeys)
{
    FontFaceCache cache;
    // The lookups must come before the listing: they create the registry, and the listing then
    // reports its keys, the missing family included. Style 2 is written as the suffix " Italic".
    EXPECT_NE(OSFontRegistry::LoadFace(cache, FontFaceKey{"DejaVu Sans", 0}), nullptr);
    EXPECT_EQ(OSFontRegistry::LoadFace(cache, FontFaceKey{kUnknownFamily, 2}), nullptr);
    EXPECT_THAT(OSFontRegistry::GetInstalledFontNames(),
                ElementsAre("DejaVu Sans", EngineString(kUnknownFamily) + " Italic"));
}

TEST_F(FontTest, InstalledNamesListThePlatformsFontsWhenAskedFirst)
{
    // Nothing has been looked up yet, so this call fills the registry from the platform's fonts.
    const FontNames names = OSFontRegistry::GetInstalledFontNames();
    EXPECT_THAT(names, Contains("DejaVu Sans"));
    EXPECT_THAT(names, Contains("DejaVu Sans Bold"));
    EXPECT_THAT(names, Not(Contains(kUnknownFamily)));
    // Listed fonts have no face index yet; a lookup scans the file and finds it.
    const OSFontRegistry::Location* listed = OSFontRegistry::Get()->Find(FontFaceKey{"DejaVu Sans", 1});
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->index, -1);
    FontFaceCache cache;
    FT_Face face = OSFontRegistry::LoadFace(cache, FontFaceKey{"DejaVu Sans", 1});
    EXPECT_EQ(StyleOf(face), 1);
    // The entry is fetched again after the load, so the check does not depend on the earlier
    // pointer seeing the update.
    EXPECT_EQ(OSFontRegistry::Get()->Find(FontFaceKey{"DejaVu Sans", 1})->index, 0);
}

TEST_F(FontTest, RegisteringKeepsAKnownFaceIndex)
{
    // Called for its side effect: it creates the registry that the next line dereferences.
    OSFontRegistry::GetInstalledFontNames();
    OSFontRegistry& registry = *OSFontRegistry::Get();
    const FontFaceKey key{"Oxlen Registered", 0};
    registry.Register(key, "first.ttf", -1);
    // While the index is unknown (-1), a later registration replaces the path. The third call
    // brings index 2 and replaces it again; the fourth, with index 0, is ignored because an index
    // is already known.
    registry.Register(key, "second.ttf", -1);
    EXPECT_EQ(registry.Find(key)->path, "second.ttf");
    registry.Register(key, "third.ttf", 2);
    registry.Register(key, "fourth.ttf", 0);
    EXPECT_EQ(registry.Find(key)->path, "third.ttf");
    EXPECT_EQ(registry.Find(key)->index, 2);
}

TEST_F(FontTest, TheFallbackFamiliesComeInTheirOrder)
{
    EXPECT_THAT(GetFallbackFamilyNames(),
                ElementsAreArray({"Arial", "Arial Unicode MS", "Microsoft Sans Serif", "Microsoft YaHei",
                                  "Gulim", "MS Gothic", "Hiragino Kaku Gothic ProN", "Heiti TC", "Heiti SC",
                                  "AppleSDGothic Neo", ".Sukhumvit Set UI", "AppleGothic", "Noto Sans Yi",
                                  "Helvetica", ".LastResort", "LastResort"}));

    // A character none of the names has is looked for in every fallback family, each asked once.
    Font* font = MakeDynamicFont({}, 16, {kUnknownFamily});
    EXPECT_EQ(font->GetFaceCache().FindFaceForCharacter(font->GetFontNames(), {}, 0, 0xFFFF), nullptr);
    for (const EngineString& family : GetFallbackFamilyNames())
    {
        // A family that was not asked for would have no entry at all, so an entry with an empty
        // path proves both the question and the miss. This holds only where none of these families
        // is installed.
        const OSFontRegistry::Location* location = OSFontRegistry::Get()->Find(FontFaceKey{family, 0});
        ASSERT_NE(location, nullptr) << family;
        EXPECT_TRUE(location->path.empty()) << family;
    }
}

TEST_F(FontTest, FallbackFontsLendTheFacesOfTheirOwnCache)
{
    // The renamed family is not installed, so the second font can get a face from the lender
    // alone.
    Font* lender = MakeDynamicFont(RenamedDejaVuSans(), 16);
    Font* font = MakeDynamicFont({}, 16, {"Dexavu Sans"});
    EXPECT_EQ(font->GetAscent(), 0.0f) << "no face before the fallback font is set";
    font->SetFallbackFonts({PPtr<Font>(lender)});
    FT_Face lent = nullptr;
    // Fetches the lender's own face to compare pointers: the borrowing font must hand out that
    // very face, not open a second one.
    ASSERT_TRUE(lender->GetFaceCache().Find(FontFaceKey{"Dexavu Sans", 0}, lent));
    EXPECT_EQ(
        font->GetFaceCache().FindFaceForCharacter(font->GetFontNames(), font->GetFallbackFonts(), 0, 'A'),
        lent);
    // A key the lender's cache lacks is not looked for among its names.
    EXPECT_EQ(font->GetFaceCache().GetFace(FontFaceKey{"Dexavu Sans", 2}, font->GetFallbackFonts()), nullptr);
}
