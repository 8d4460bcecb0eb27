#pragma once
#include "FontTestFixture.h"
#include "Runtime/testsupport/text/StoredFontBytes.h"

#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/startup/MeshesStartup.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/text/generator/TextMeshGeneratorCache.h"
#include "TextFrameClock.h"

#include <string>

inline StoredGlyph TestGlyph(char16_t code, float width, Rectf vert)
{
    return StoredGlyph{code, Rectf(0.125f, 0.25f, 0.0625f, 0.125f), vert, width, false};
}

// A bitmap font of size 10, line spacing 12 and ascent 8: "a" to "d", "A" and "V" 5 wide, "W" 10 wide, all
// 8 high from the pen down; the space 5 wide.
inline StoredFontFields TestFontFields()
{
    StoredFontFields fields;
    fields.asciiStartOffset = 0;
    fields.kerning = 1.0f;
    fields.lineSpacing = 12.0f;
    fields.fontSize = 10.0f;
    fields.ascent = 8.0f;
    fields.glyphs.push_back(TestGlyph(u' ', 5.0f, Rectf()));
    for (char16_t code : std::u16string(u"abcdAV"))
        fields.glyphs.push_back(TestGlyph(code, 5.0f, Rectf(0.0f, 0.0f, 5.0f, -8.0f)));
    fields.glyphs.push_back(TestGlyph(u'W', 10.0f, Rectf(0.0f, 0.0f, 10.0f, -8.0f)));
    return fields;
}

// The font fixture with the bitmap test font.
class BitmapFontTest : public FontTest
{
protected:
    Font* MakeTestFont(const StoredFontFields& fields = TestFontFields())
    {
        Font* font = ReadFont<StreamReadTransfer>(StoredFont(false, fields));
        font->AwakeFromLoad(kAwakeLoadedFromFile);
        return font;
    }
};

// The bitmap font fixture with meshes and the frame count a test advances; the text mesh cache is emptied
// before the object model stops.
class TextMeshTest : public BitmapFontTest
{
protected:
    void SetUp() override
    {
        StartMeshes();
        BitmapFontTest::SetUp();
    }
    void TearDown() override
    {
        ClearTextMeshCache();
        BitmapFontTest::TearDown();
        StopMeshes();
    }
    void RegisterClasses() override
    {
        BitmapFontTest::RegisterClasses();
        RegisterMeshClass();
        RegisterTimeManagerClass();
    }

    TextFrameClock frames;
};
