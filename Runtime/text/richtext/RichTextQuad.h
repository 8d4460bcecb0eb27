#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "Runtime/text/richtext/RichTextTags.h"
#include "Runtime/text/richtext/TextFormatStack.h"

#include <cstdint>

// The image quad of an opening quad tag, drawn in place of the tag's last character at the pen: as high as
// the font's ascent scaled by the format's size (h), as wide as h × quad width ÷ quad height (w), its bottom
// on the pen's line (pen y + ascent); corners top-left, top-right, bottom-right, bottom-left with the tag's
// texture rectangle, all in the format's colour.
struct RichTextQuad
{
    Vector3f positions[4];
    Vector2f uvs[4];
    ColorRGBA32 color;
    float width = 0.0f;
    float height = 0.0f;
    // How far the pen moves: w, rounded to whole pixels when the text is pixel correct.
    float advance = 0.0f;
    // The two triangles over the four vertices of the tag's last character, at text position `position`
    // (the first of them is vertex 4 × position − 4).
    int32_t indices[6] = {};
};

// The quad of the tag at text position `position` (the position after the tag), for a font of the ascent
// and size (0: the ascent is the height).
RichTextQuad MakeRichTextQuad(const RichTextTag& tag, const TextFormat& format, float ascent,
                              int32_t fontSize, const Vector3f& pen, int32_t position, bool pixelCorrect);
