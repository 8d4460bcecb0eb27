/*
 * Turns an opening quad tag into four corners, texture coordinates and two triangles, sized from
 * the current format and placed at the pen.
 */
#include "Runtime/text/richtext/RichTextQuad.h"

#include <cmath>

RichTextQuad MakeRichTextQuad(const RichTextTag& tag, const TextFormat& format, float ascent,
                              int32_t fontSize, const Vector3f& pen, int32_t position, bool pixelCorrect)
{
    RichTextQuad quad;
    const int32_t size = format.size != 0 ? format.size : fontSize;
    // Font size 20, format size 40 and ascent 16 give height 32; a quad 0.5 wide and 1 high then
    // comes out 16 wide.
    quad.height = fontSize == 0 ? ascent : static_cast<float>(size) / static_cast<float>(fontSize) * ascent;
    quad.width = quad.height * tag.quadWidth / tag.quadHeight;
    quad.advance = pixelCorrect ? std::floor(quad.width + 0.5f) : quad.width;
    quad.color = format.color;

    const float bottom = pen.y + ascent;
    const float top = bottom - quad.height;
    const float left = pen.x;
    const float right = pen.x + quad.width;
    quad.positions[0] = Vector3f(left, top, pen.z);
    quad.positions[1] = Vector3f(right, top, pen.z);
    quad.positions[2] = Vector3f(right, bottom, pen.z);
    quad.positions[3] = Vector3f(left, bottom, pen.z);
    const float u0 = tag.quadX;
    const float u1 = tag.quadX + tag.quadWidth;
    const float v0 = tag.quadY;
    const float v1 = tag.quadY + tag.quadHeight;
    // Here y grows downwards while v grows upwards, so the top corners take v1.
    quad.uvs[0] = Vector2f(u0, v1);
    quad.uvs[1] = Vector2f(u1, v1);
    quad.uvs[2] = Vector2f(u1, v0);
    quad.uvs[3] = Vector2f(u0, v0);

    // Position 5 gives first = 16 and the indices 17, 18, 16, 18, 19, 16.
    const int32_t first = 4 * position - 4;
    const int32_t indices[6] = {first + 1, first + 2, first, first + 2, first + 3, first};
    for (int32_t i = 0; i < 6; ++i)
        quad.indices[i] = indices[i];
    return quad;
}
