#pragma once
#include "Runtime/foundation/math/Rect.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/text/fonts/Font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// Fonts written in their stored form by hand, so that tests set fields the font has no setter for.
struct StoredGlyph
{
    uint32_t index;
    Rectf uv, vert;
    float width;
    bool flipped;
};

struct StoredKerning
{
    uint16_t first, second;
    float amount;
};

// The stored fields tests vary; the others are fixed (name "Glyphs", character spacing 2, padding 1,
// material -10, texture -12, pixel scale 0.25, data "abcde", style 3, names "Sans" and "Arial", one fallback
// font -14, rendering mode 2).
struct StoredFontFields
{
    int32_t asciiStartOffset = 32;
    float kerning = 1.5f;
    float lineSpacing = 14.0f;
    int32_t convertCase = 0;
    std::vector<StoredGlyph> glyphs;
    std::vector<StoredKerning> kerningPairs;
    float fontSize = 16.0f;
    float ascent = 11.5f;
    float pixelScale = 0.25f;
};

inline void AddRect(StreamBytes& bytes, const Rectf& rect)
{
    bytes.Add<float>(rect.x).Add<float>(rect.y).Add<float>(rect.width).Add<float>(rect.height);
}

// The stored form of a font, version 4, in the stream's byte order; references carry their instance IDs (a
// stream outside a serialized file).
inline std::vector<uint8_t> StoredFont(bool bigEndian, const StoredFontFields& fields)
{
    StreamBytes stored(bigEndian);
    stored.AddString("Glyphs");
    stored.Add<int32_t>(fields.asciiStartOffset).Add<float>(fields.kerning).Add<float>(fields.lineSpacing);
    stored.Add<int32_t>(2).Add<int32_t>(1);
    stored.Add<int32_t>(fields.convertCase);
    stored.Add<int32_t>(-10).Add<int64_t>(0);
    stored.Add<int32_t>(static_cast<int32_t>(fields.glyphs.size()));
    for (const StoredGlyph& glyph : fields.glyphs)
    {
        stored.Add<uint32_t>(glyph.index);
        AddRect(stored, glyph.uv);
        AddRect(stored, glyph.vert);
        stored.Add<float>(glyph.width).Add<uint8_t>(glyph.flipped ? 1 : 0).Align();
    }
    stored.Add<int32_t>(-12).Add<int64_t>(0);
    stored.Add<int32_t>(static_cast<int32_t>(fields.kerningPairs.size()));
    for (const StoredKerning& pair : fields.kerningPairs)
        stored.Add<uint16_t>(pair.first).Add<uint16_t>(pair.second).Add<float>(pair.amount);
    stored.Add<float>(fields.pixelScale).Align();
    stored.Add<int32_t>(5).AddRaw("abcde").Align();
    stored.Add<float>(fields.fontSize).Add<float>(fields.ascent).Add<uint32_t>(3);
    stored.Add<int32_t>(2).AddString("Sans").AddString("Arial");
    stored.Add<int32_t>(1).Add<int32_t>(-14).Add<int64_t>(0).Align();
    stored.Add<int32_t>(2);
    return stored.Bytes();
}

inline std::vector<uint8_t> StoredFont(bool bigEndian, int32_t convertCase,
                                       const std::vector<StoredGlyph>& glyphs,
                                       const std::vector<StoredKerning>& kerning, float fontSize = 16.0f)
{
    StoredFontFields fields;
    fields.convertCase = convertCase;
    fields.glyphs = glyphs;
    fields.kerningPairs = kerning;
    fields.fontSize = fontSize;
    return StoredFont(bigEndian, fields);
}

template <typename ReadTransfer> Font* ReadFont(const std::vector<uint8_t>& bytes)
{
    Font* font = Produce<Font>();
    EXPECT_EQ(ReadFromBytes<ReadTransfer>(*font, bytes), bytes.size());
    return font;
}
