/*
 * Keeps a parallelogram in space as four corners, with its two side lengths worked out on first
 * request. Building or transforming the corners marks both lengths as not computed, and the
 * getters fill them in and keep them. New code that writes a corner must reset the lengths too, or
 * the getters go on returning the old ones.
 */
#include "sprite_ui/sprites/Rect3D.h"

#include "Platform/script_runtime/Registration.h"

#include <cmath>
#include <limits>

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// NaN serves as the mark because no real length, zero included, can be mistaken for it. It is
// unequal even to itself, so the getters test with isnan.
constexpr float kNotComputed = std::numeric_limits<float>::quiet_NaN();
} // namespace

void Rect3D::Construct(api::Vector3 tl, api::Vector3 tr, api::Vector3 bl)
{
    *this = Rect3D{};
    FromPoints(tl, tr, bl);
}

void Rect3D::ConstructFromRect(api::Rect r)
{
    *this = Rect3D{};
    FromRect(r);
}

void Rect3D::FromPoints(api::Vector3 tl, api::Vector3 tr, api::Vector3 bl)
{
    topLeft = tl;
    topRight = tr;
    bottomLeft = bl;
    // For corners (0, 2, 0), (3, 2, 0) and (0, 0, 0) this gives (3, 0, 0).
    bottomRight = api::Vector3::op_Addition(tr, api::Vector3::op_Subtraction(bl, tl));
    width = kNotComputed;
    height = kNotComputed;
}

void Rect3D::FromRect(api::Rect r)
{
    FromPoints({r.get_xMin(), r.get_yMax(), 0.0f}, {r.get_xMax(), r.get_yMax(), 0.0f},
               {r.get_xMin(), r.get_yMin(), 0.0f});
}

float Rect3D::get_Width()
{
    if (std::isnan(width))
        width = api::Vector3::Distance(topRight, topLeft);
    return width;
}

float Rect3D::get_Height()
{
    if (std::isnan(height))
        height = api::Vector3::Distance(topLeft, bottomLeft);
    return height;
}

api::Rect Rect3D::GetRect() const
{
    // Drops z and does not read bottomRight, so the result matches the shape only while its sides
    // run along x and y.
    return api::Rect::MinMaxRect(bottomLeft.x, bottomLeft.y, topRight.x, topLeft.y);
}

void Rect3D::MultFast(api::Matrix4x4 m)
{
    topLeft = m.MultiplyPoint3x4(topLeft);
    topRight = m.MultiplyPoint3x4(topRight);
    bottomLeft = m.MultiplyPoint3x4(bottomLeft);
    // The fourth corner is transformed like the others, not derived. An affine matrix keeps a
    // parallelogram a parallelogram, so both ways agree up to rounding.
    bottomRight = m.MultiplyPoint3x4(bottomRight);
    width = kNotComputed;
    height = kNotComputed;
}

Rect3D Rect3D::Multiply(Rect3D r, api::Matrix4x4 m)
{
    Rect3D result;
    result.Construct(m.MultiplyPoint3x4(r.topLeft), m.MultiplyPoint3x4(r.topRight),
                     m.MultiplyPoint3x4(r.bottomLeft));
    return result;
}

void RegisterRect3D(script_runtime::ImageBuilder& image)
{
    image.ValueType<Rect3D>("", "Rect3D")
        .Field<&Rect3D::topLeft>("topLeft", kFieldAttributePrivate)
        .Field<&Rect3D::topRight>("topRight", kFieldAttributePrivate)
        .Field<&Rect3D::bottomLeft>("bottomLeft", kFieldAttributePrivate)
        .Field<&Rect3D::bottomRight>("bottomRight", kFieldAttributePrivate)
        .Field<&Rect3D::width>("width", kFieldAttributePrivate)
        .Field<&Rect3D::height>("height", kFieldAttributePrivate)
        .Constructor<&Rect3D::Construct>()
        .Constructor<&Rect3D::ConstructFromRect>()
        .Method<&Rect3D::FromPoints>("FromPoints")
        .Method<&Rect3D::FromRect>("FromRect")
        .Method<&Rect3D::get_TopLeft>("get_TopLeft")
        .Method<&Rect3D::get_TopRight>("get_TopRight")
        .Method<&Rect3D::get_BottomLeft>("get_BottomLeft")
        .Method<&Rect3D::get_BottomRight>("get_BottomRight")
        .Method<&Rect3D::get_Width>("get_Width")
        .Method<&Rect3D::get_Height>("get_Height")
        .Method<&Rect3D::GetRect>("GetRect")
        .Method<&Rect3D::MultFast>("MultFast")
        .Method<&Rect3D::Multiply>("Multiply");
}
} // namespace SpriteUI
