// The filled mode of the image: a strip grown from one edge, or a sweep about a corner, an edge's middle or
// the centre cut out of the sprite's quad, positions and uvs alike.
#include "script_api/math/Mathf.h"
#include "script_api/sprites/Sprites.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/VertexHelper.h"
#include "ui_package/images/Image.h"

#include <cmath>

namespace UIPackage
{
namespace
{
namespace api = OxlenEngine;
using api::Mathf;

// The quad's corners 0 (lower left) and 1 (upper left) at the share fx0 of the span from x0 to x1, corners 2
// and 3 at fx1; corners 0 and 3 at the share fy0 from y0 to y1, corners 1 and 2 at fy1.
void SubQuad(api::Vector3* quad, float x0, float y0, float x1, float y1, float fx0, float fy0, float fx1,
             float fy1)
{
    const float left = Mathf::Lerp(x0, x1, fx0);
    const float right = Mathf::Lerp(x0, x1, fx1);
    const float bottom = Mathf::Lerp(y0, y1, fy0);
    const float top = Mathf::Lerp(y0, y1, fy1);
    quad[0] = {left, bottom, 0.0f};
    quad[1] = {left, top, 0.0f};
    quad[2] = {right, top, 0.0f};
    quad[3] = {right, bottom, 0.0f};
}
} // namespace

// Clears first, so a fill below 0.001 leaves an empty mesh. Each piece is built in s_Xy and s_Uv
// and handed to AddQuad before the next SubQuad overwrites them.
void Image::GenerateFilledSprite(VertexHelper* toFill, bool preserveAspect)
{
    toFill->Clear();
    if (m_FillAmount < 0.001f)
        return;

    const api::Vector4 v = GetDrawingDimensions(preserveAspect);
    api::Sprite* sprite = get_overrideSprite();
    // Without a live sprite every uv is 0, but the quad is still drawn.
    const api::Vector4 outer =
        IsAlive(sprite) ? api::Sprites::DataUtility::GetOuterUV(sprite) : api::Vector4{};
    float tx0 = outer.x, ty0 = outer.y, tx1 = outer.z, ty1 = outer.w;
    float x0 = v.x, y0 = v.y, x1 = v.z, y1 = v.w;
    // An origin the property let through outside 0..3 counts as 0.
    const int32_t origin = m_FillOrigin >= 0 && m_FillOrigin <= 3 ? m_FillOrigin : 0;

    if (m_FillMethod == FillMethod::Horizontal || m_FillMethod == FillMethod::Vertical)
    {
        if (m_FillMethod == FillMethod::Horizontal)
        {
            // Position and uv shrink by the same share, so the sprite is cropped, not squeezed.
            // With x from 0 to 200 and an amount of 0.25, fill is 50: origin 1 keeps 150 to 200,
            // any other origin 0 to 50.
            const float fill = (x1 - x0) * m_FillAmount;
            const float uvFill = (tx1 - tx0) * m_FillAmount;
            if (origin == 1)
            {
                x0 = x1 - fill;
                tx0 = tx1 - uvFill;
            }
            else
            {
                x1 = x0 + fill;
                tx1 = tx0 + uvFill;
            }
        }
        else
        {
            const float fill = (y1 - y0) * m_FillAmount;
            const float uvFill = (ty1 - ty0) * m_FillAmount;
            if (origin == 1)
            {
                y0 = y1 - fill;
                ty0 = ty1 - uvFill;
            }
            else
            {
                y1 = y0 + fill;
                ty1 = ty0 + uvFill;
            }
        }
    }

    SubQuad(s_Xy, x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f);
    SubQuad(s_Uv, tx0, ty0, tx1, ty1, 0.0f, 0.0f, 1.0f, 1.0f);
    const api::Color32 color32 = api::Color32::op_ImplicitFromColor(get_color());

    // A full fill needs no cut whatever the method, and a strip was already shortened above. Only
    // a partial sweep goes on.
    if (m_FillAmount >= 1.0f || m_FillMethod == FillMethod::Horizontal ||
        m_FillMethod == FillMethod::Vertical)
    {
        AddQuad(toFill, s_Xy, color32, s_Uv);
        return;
    }

    switch (m_FillMethod)
    {
    case FillMethod::Radial90:
        if (RadialCut(s_Xy, s_Uv, m_FillAmount, m_FillClockwise, origin))
            AddQuad(toFill, s_Xy, color32, s_Uv);
        break;
    case FillMethod::Radial180:
        for (int32_t side = 0; side < 2; ++side)
        {
            const bool odd = origin == 1 || origin == 3;
            // The halves lie side by side for origins 0 and 2, stacked for 1 and 3. The flag picks
            // the left or upper half; it moves to side 1 for origins 2 and 3, so that side 0 is
            // always the half a clockwise sweep fills first.
            const bool first = side == (origin > 1 ? 1 : 0);
            float fx0 = 0.0f, fx1 = 1.0f, fy0 = 0.0f, fy1 = 1.0f;
            if (odd)
            {
                fy0 = first ? 0.5f : 0.0f;
                fy1 = first ? 1.0f : 0.5f;
            }
            else
            {
                fx0 = first ? 0.0f : 0.5f;
                fx1 = first ? 0.5f : 1.0f;
            }
            SubQuad(s_Xy, x0, y0, x1, y1, fx0, fy0, fx1, fy1);
            SubQuad(s_Uv, tx0, ty0, tx1, ty1, fx0, fy0, fx1, fy1);
            // Spreads the amount over the halves: 0.75 clockwise gives side 0 a clamped 1 and side
            // 1 the remaining 0.5; counterclockwise swaps them.
            const float part =
                Mathf::Clamp01(m_FillAmount * 2.0f - static_cast<float>(m_FillClockwise ? side : 1 - side));
            // Picks the half's corner that lies at the middle of the origin's edge. For origin 0
            // that is corner 3 of the left half and corner 0 of the right half, both at the bottom
            // middle.
            if (RadialCut(s_Xy, s_Uv, part, m_FillClockwise, (side + origin + 3) % 4))
                AddQuad(toFill, s_Xy, color32, s_Uv);
        }
        break;
    case FillMethod::Radial360:
        for (int32_t corner = 0; corner < 4; ++corner)
        {
            const float fx0 = corner < 2 ? 0.0f : 0.5f;
            const float fx1 = corner < 2 ? 0.5f : 1.0f;
            const float fy0 = corner == 0 || corner == 3 ? 0.0f : 0.5f;
            const float fy1 = corner == 0 || corner == 3 ? 0.5f : 1.0f;
            SubQuad(s_Xy, x0, y0, x1, y1, fx0, fy0, fx1, fy1);
            SubQuad(s_Uv, tx0, ty0, tx1, ty1, fx0, fy0, fx1, fy1);
            // The quarter's place in the clockwise order. At 0.6 clockwise the places 0 to 3 get
            // 1, 1, 0.4 and 0.
            const int32_t index = (corner + origin) % 4;
            const float part =
                Mathf::Clamp01(m_FillAmount * 4.0f - static_cast<float>(m_FillClockwise ? index : 3 - index));
            // The corner opposite the quarter's own outer corner is the centre of the whole quad,
            // the pivot of the sweep.
            if (RadialCut(s_Xy, s_Uv, part, m_FillClockwise, (corner + 2) % 4))
                AddQuad(toFill, s_Xy, color32, s_Uv);
        }
        break;
    default:
        break;
    }
}

// Cuts positions and uvs alike to the swept share and returns false when nothing is left to draw.
// The angle is measured in shares of the sides, so half a fill runs along the diagonal even in a
// quad that is not square.
bool Image::RadialCut(api::Vector3* xy, api::Vector3* uv, float fill, bool invert, int32_t corner)
{
    if (fill < 0.001f)
        return false;
    // A clockwise sweep starts at the vertical side at corners 0 and 2, but at the horizontal side
    // at 1 and 3, hence the flip.
    if ((corner & 1) == 1)
        invert = !invert;
    if (!invert && fill > 0.999f)
        return true;
    float angle = Mathf::Clamp01(fill);
    // An inverted cut keeps the part beyond the ray, so the ray stands at the unfilled share. A
    // full inverted fill gives angle 0, which moves no corner.
    if (invert)
        angle = 1.0f - angle;
    angle *= 1.5707964f;
    const float cos = std::cos(angle);
    const float sin = std::sin(angle);
    RadialCutQuad(xy, cos, sin, invert, corner);
    RadialCutQuad(uv, cos, sin, invert, corner);
    return true;
}

// The ray leaves corner i0 at an angle from the horizontal side. Not inverted, the part between
// that side and the ray stays; inverted, the part between the ray and the vertical side.
void Image::RadialCutQuad(api::Vector3* xy, float cos, float sin, bool invert, int32_t corner)
{
    corner &= 3;
    const int32_t i0 = corner;
    const int32_t i1 = (corner + 1) % 4;
    const int32_t i2 = (corner + 2) % 4;
    const int32_t i3 = (corner + 3) % 4;
    // At odd corners i1 is the horizontal neighbour and i3 the vertical one; at even corners it is
    // the other way round, so the two branches mirror each other.
    if ((corner & 1) == 1)
    {
        if (sin > cos)
        {
            cos /= sin;
            sin = 1.0f;
            if (invert)
            {
                xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
                xy[i2].x = xy[i1].x;
            }
        }
        else if (cos > sin)
        {
            sin /= cos;
            cos = 1.0f;
            if (!invert)
            {
                xy[i2].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
                xy[i3].y = xy[i2].y;
            }
        }
        else
        {
            cos = 1.0f;
            sin = 1.0f;
        }
        if (invert)
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
        else
            xy[i3].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
        return;
    }
    if (cos > sin)
    {
        // The ray meets the far vertical side, at the tangent's height. In a quad from 0 to 100,
        // corner 0 with a fill of 0.25 gives about 0.414, and corners 1 and 2 both end at (100,
        // 41.4), leaving a triangle.
        sin /= cos;
        cos = 1.0f;
        if (!invert)
        {
            // Must read i2 before the next line moves it. The last step below works on the other
            // axis, where i2 is still untouched.
            xy[i1].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
            xy[i2].y = xy[i1].y;
        }
    }
    else if (sin > cos)
    {
        cos /= sin;
        sin = 1.0f;
        if (invert)
        {
            xy[i2].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
            xy[i3].x = xy[i2].x;
        }
    }
    else
    {
        // The ray hits the opposite corner exactly, so the last step folds one neighbour onto it.
        cos = 1.0f;
        sin = 1.0f;
    }
    if (invert)
        xy[i3].y = Mathf::Lerp(xy[i0].y, xy[i2].y, sin);
    else
        xy[i1].x = Mathf::Lerp(xy[i0].x, xy[i2].x, cos);
}
} // namespace UIPackage
