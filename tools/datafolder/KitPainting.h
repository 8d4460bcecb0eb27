#pragma once
#include "Runtime/foundation/math/ColorRGBA.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <cairo.h>
#include <cmath>
#include <cstddef>
#include <cstdint>

// The strokes the kit sheet's pictures are drawn with and the palette they share: the sheet's four cell
// colours and, besides them, wood, dark wood, skin, cloth, water, grass, stone, the outline every picture is
// drawn with and a highlight.
namespace kit_painting
{
inline constexpr ColorRGBA32 kRed = kKitSheetCellColors[0];
inline constexpr ColorRGBA32 kGreen = kKitSheetCellColors[1];
inline constexpr ColorRGBA32 kBlue = kKitSheetCellColors[2];
inline constexpr ColorRGBA32 kGold = kKitSheetCellColors[3];
inline constexpr ColorRGBA32 kWood(150, 95, 50, 255);
inline constexpr ColorRGBA32 kDarkWood(95, 60, 35, 255);
inline constexpr ColorRGBA32 kSkin(235, 190, 150, 255);
inline constexpr ColorRGBA32 kCloth(245, 235, 210, 255);
inline constexpr ColorRGBA32 kWater(110, 170, 230, 255);
inline constexpr ColorRGBA32 kGrass(95, 160, 70, 255);
inline constexpr ColorRGBA32 kStone(140, 140, 150, 255);
inline constexpr ColorRGBA32 kOutline(40, 30, 30, 255);
inline constexpr ColorRGBA32 kHighlight(255, 255, 255, 255);
inline constexpr double kOutlineWidth = 1.2;
inline constexpr double kPi = 3.14159265358979;

// The colour with its red, green and blue scaled by the factor (kept within a channel's range).
constexpr ColorRGBA32 Shaded(ColorRGBA32 colour, double factor)
{
    const auto channel = [factor](uint8_t value)
    {
        const double scaled = value * factor;
        return static_cast<uint8_t>(scaled > 255.0 ? 255.0 : scaled);
    };
    return ColorRGBA32(channel(colour.r), channel(colour.g), channel(colour.b), colour.a);
}

inline void SetColour(cairo_t* cr, ColorRGBA32 colour)
{
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, colour.a / 255.0);
}

// Fills the current path in the colour.
inline void Fill(cairo_t* cr, ColorRGBA32 colour)
{
    SetColour(cr, colour);
    cairo_fill(cr);
}

// Fills the current path in the colour and strokes it with the outline.
inline void FillOutlined(cairo_t* cr, ColorRGBA32 colour)
{
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, kOutlineWidth);
    cairo_stroke(cr);
}

// Strokes the current path in the colour and width.
inline void Stroke(cairo_t* cr, ColorRGBA32 colour, double width)
{
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

inline void Circle(cairo_t* cr, double x, double y, double radius)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0.0, 2.0 * kPi);
}

// A disc of the colour around the point in a rim of the outline's colour, the width given, that reads even
// when it is drawn very small.
inline void RimmedDisc(cairo_t* cr, double x, double y, double radius, ColorRGBA32 colour, double rimWidth)
{
    Circle(cr, x, y, radius);
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    Stroke(cr, kOutline, rimWidth);
}

inline void Ellipse(cairo_t* cr, double x, double y, double radiusX, double radiusY)
{
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, radiusX, radiusY);
    Circle(cr, 0.0, 0.0, 1.0);
    cairo_restore(cr);
}

inline void RoundedBox(cairo_t* cr, double x, double y, double width, double height, double radius)
{
    constexpr double kQuarter = kPi / 2.0;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -kQuarter, 0.0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0.0, kQuarter);
    cairo_arc(cr, x + radius, y + height - radius, radius, kQuarter, 2.0 * kQuarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2.0 * kQuarter, 3.0 * kQuarter);
    cairo_close_path(cr);
}

inline void Line(cairo_t* cr, double x0, double y0, double x1, double y1, ColorRGBA32 colour, double width)
{
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    Stroke(cr, colour, width);
}

// A closed path through the points.
template <size_t Count> void Polygon(cairo_t* cr, const double (&points)[Count][2])
{
    cairo_move_to(cr, points[0][0], points[0][1]);
    for (const auto& point : points)
        cairo_line_to(cr, point[0], point[1]);
    cairo_close_path(cr);
}

// A closed path of the points' tips around the point, the outer reach out, with notches the inner reach out
// between them, the first tip at the angle.
inline void Burst(cairo_t* cr, double x, double y, int32_t points, double outer, double inner,
                  double firstAngle)
{
    for (int32_t corner = 0; corner < 2 * points; ++corner)
    {
        const double angle = firstAngle + corner * kPi / points;
        const double reach = corner % 2 == 0 ? outer : inner;
        if (corner == 0)
            cairo_move_to(cr, x + reach * std::cos(angle), y + reach * std::sin(angle));
        else
            cairo_line_to(cr, x + reach * std::cos(angle), y + reach * std::sin(angle));
    }
    cairo_close_path(cr);
}

// A five-pointed star around the point, its points the radius out.
inline void Star(cairo_t* cr, double x, double y, double radius)
{
    Burst(cr, x, y, 5, radius, radius * 0.45, -kPi / 2.0);
}
// A figure facing the viewer in a cell of kKitSheetCellSide: its two legs and its coat, in the colours; its
// arms are the caller's.
inline void FigureBody(cairo_t* cr, ColorRGBA32 legs, ColorRGBA32 coat)
{
    for (const double x : {12.5, 19.5})
    {
        cairo_rectangle(cr, x - 2.0, 22.0, 4.0, 8.0);
        FillOutlined(cr, legs);
    }
    cairo_move_to(cr, 10.0, 13.0);
    cairo_line_to(cr, 22.0, 13.0);
    cairo_line_to(cr, 24.5, 25.0);
    cairo_line_to(cr, 7.5, 25.0);
    cairo_close_path(cr);
    FillOutlined(cr, coat);
}

// The figure's head over its coat: the face, a brimmed hat of the colour and the eyes.
inline void FigureHead(cairo_t* cr, ColorRGBA32 hat)
{
    Circle(cr, 16.0, 8.5, 5.0);
    FillOutlined(cr, kSkin);
    cairo_rectangle(cr, 9.0, 3.5, 14.0, 2.0);
    FillOutlined(cr, hat);
    cairo_rectangle(cr, 12.0, 0.8, 8.0, 3.5);
    FillOutlined(cr, hat);
    for (const double x : {14.0, 18.0})
    {
        Circle(cr, x, 8.5, 0.8);
        Fill(cr, kOutline);
    }
}
} // namespace kit_painting
