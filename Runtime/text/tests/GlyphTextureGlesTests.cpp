/*
 * Draws glyphs through a real OpenGL ES device and compares the whole texture with bitmaps from a
 * reference FreeType. The fixture reads the texture back by drawing it over a target of equal size
 * and keeping the alpha channel. The test builds the expected image from the font's character
 * records, so a wrong record, a misplaced upload or a leftover texel all show up as differences.
 */
#include "FontTestFixture.h"
#include "ReferenceFreeType.h"

#include "Runtime/gfx_device/opengles/BlitProgramGLES.h"
#include "Runtime/testsupport/gfx_device/ScopedRenderTarget.h"
#include "Runtime/testsupport/textures/GlesTextureFixture.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// Dynamic fonts whose glyph textures live on the OpenGL ES device over Mesa.
class GlyphTextureGlesTest : public GlesTextureTest<FontTest>
{
protected:
    // The alpha texels of the texture, row 0 first: the texture drawn point-sampled over a target of its
    // size and read back.
    std::vector<uint8_t> ReadBackAlpha(Texture2D& texture)
    {
        const int32_t width = texture.GetDataWidth();
        const int32_t height = texture.GetDataHeight();
        // Point sampling gives each target pixel one unblended texel, which the exact comparison
        // below relies on. The filter stays set on the texture afterwards.
        texture.SetFilterMode(GLTextureSettings::kFilterPoint);
        ScopedRenderTarget target(*gles, width, height);
        gles->SetViewport({0, 0, width, height});
        gles->Clear(kClearColor, ClearColor{0.0f, 0.0f, 0.0f, 0.0f}, 1.0f, 0);
        {
            // The inner scope ends the lend before the pixels are captured.
            const TestGfxDeviceLend lend(*made);
            BlitProgramGLES blit;
            EXPECT_TRUE(blit.Prepare(*gles, 1));
            blit.Blit(*gles, texture.Texture::GetTextureID());
            blit.Release();
        }
        // Four bytes per pixel with alpha last, so texel 2 has its alpha in byte 11.
        std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
        gles->CaptureScreenshot(0, 0, width, height, pixels.data());
        std::vector<uint8_t> alpha(size_t(width) * size_t(height));
        for (size_t i = 0; i < alpha.size(); ++i)
            alpha[i] = pixels[i * 4 + 3];
        return alpha;
    }
};
} // namespace

// Every glyph's bitmap lies in the texture at its record's uv rectangle, as FreeType draws it (turned when
// wider than high), and every texel outside the glyphs is zero.
TEST_F(GlyphTextureGlesTest, TheGlyphTextureHoldsEachGlyphAtItsRecordAndZeroAroundIt)
{
    const std::vector<char> data = ReadFontFile("DejaVuSans.ttf");
    Font* font = MakeDynamicFont(data, 16);
    Texture2D* texture = Produce<Texture2D>();
    font->SetTexture(texture->GetInstanceID());
    ASSERT_TRUE(font->ResetCachedTexture());
    // Glyphs written earlier are cleared by the next reset.
    const std::u16string earlier = u"#@%";
    ASSERT_TRUE(font->RequestCharactersInTexture(earlier.data(), 3, 32, 0, RichTextTags()));
    // Texels of the earlier glyphs that survived this reset would differ from the expected zeros
    // or from the new bitmaps.
    ASSERT_TRUE(font->ResetCachedTexture());
    const char16_t kEmDash = 0x2014;
    const std::u16string text = {u'A', u'g', kEmDash};
    ASSERT_TRUE(font->RequestCharactersInTexture(text.data(), static_cast<int32_t>(text.size()), 32, 0,
                                                 RichTextTags()));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const int32_t width = texture->GetDataWidth();
    const int32_t height = texture->GetDataHeight();
    // Starts as zero everywhere, so texels that no glyph covers are compared too.
    std::vector<uint8_t> expected(size_t(width) * size_t(height), 0);
    ReferenceFreeType reference(data);
    // The loop pairs record i with character i, so the counts must match before any record is
    // read.
    ASSERT_EQ(font->GetCharacterInfos().size(), text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        const TexturedGlyph glyph =
            AsTexturedGlyph(reference.Draw(text[i], 32, 0x10000, 0, FT_LOAD_NO_HINTING));
        const CharacterInfo& record = font->GetCharacterInfos()[i];
        EXPECT_EQ(record.flipped, glyph.flipped);
        const int32_t left = static_cast<int32_t>(std::lround(record.uv.x * static_cast<float>(width)));
        // The uv rectangle starts at the bottom edge and has a negative height. A glyph of 20 rows
        // written at y = 10 in a texture 256 high has uv.y = 30 / 256, so bottom is 30 and its
        // first row lands at 30 - 20 = 10.
        const int32_t bottom = static_cast<int32_t>(std::lround(record.uv.y * static_cast<float>(height)));
        // A mismatch stops the test here, since the copy below takes its extent from the reference
        // glyph and its position from the record.
        ASSERT_EQ(std::lround(record.uv.width * static_cast<float>(width)), glyph.width);
        ASSERT_EQ(std::lround(-record.uv.height * static_cast<float>(height)), glyph.rows);
        for (int32_t y = 0; y < glyph.rows; ++y)
            for (int32_t x = 0; x < glyph.width; ++x)
                expected[size_t(bottom - glyph.rows + y) * size_t(width) + size_t(left + x)] =
                    glyph.pixels[size_t(y) * size_t(glyph.width) + size_t(x)];
    }

    const std::vector<uint8_t> texels = ReadBackAlpha(*texture);
    int32_t differing = 0;
    for (size_t i = 0; i < texels.size(); ++i)
    {
        // Every mismatch is counted but only the first five are printed. Index 600 at width 256 is
        // reported as texel (88, 2).
        if (texels[i] != expected[i] && ++differing <= 5)
            ADD_FAILURE() << "texel (" << i % size_t(width) << ", " << i / size_t(width)
                          << "): " << int32_t(texels[i]) << " instead of " << int32_t(expected[i]);
    }
    EXPECT_EQ(differing, 0);
}
