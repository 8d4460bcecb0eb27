#include "tools/datafolder/MarkPictures.h"

#include "tools/datafolder/KitPainting.h"

#include <cmath>
#include <iterator>

namespace kit_painting
{
namespace
{
// The sun: a golden disc in a ring of eight rays.
void DrawSun(cairo_t* cr)
{
    for (int32_t ray = 0; ray < 8; ++ray)
    {
        const double angle = ray * kPi / 4.0;
        Line(cr, 16.0 + 10.0 * std::cos(angle), 16.0 + 10.0 * std::sin(angle), 16.0 + 15.0 * std::cos(angle),
             16.0 + 15.0 * std::sin(angle), Shaded(kGold, 0.85), 2.4);
    }
    Circle(cr, 16.0, 16.0, 8.0);
    FillOutlined(cr, kGold);
    Circle(cr, 13.5, 13.5, 2.5);
    Fill(cr, Shaded(kHighlight, 0.97));
}

// The moon: a pale crescent opening to the right, with two stars beside it.
void DrawMoon(cairo_t* cr)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, 14.0, 16.0, 12.0, 0.0, 2.0 * kPi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 20.0, 13.0, 10.0, 2.0 * kPi, 0.0);
    FillOutlined(cr, kCloth);
    Star(cr, 25.0, 22.0, 3.5);
    Fill(cr, kHighlight);
    Star(cr, 28.0, 7.0, 2.5);
    Fill(cr, kHighlight);
}

// The path the drawing makes stroked wide in the outline, then in the colour and width over it.
template <typename Path> void OutlinedStroke(cairo_t* cr, const Path& path, ColorRGBA32 colour, double width)
{
    path();
    Stroke(cr, kOutline, width + 2.0);
    path();
    Stroke(cr, colour, width);
}

// A padlock: its grey shackle over a golden body with a dark keyhole.
void DrawLock(cairo_t* cr)
{
    OutlinedStroke(
        cr,
        [cr]
        {
            cairo_move_to(cr, 9.5, 15.0);
            cairo_line_to(cr, 9.5, 10.0);
            cairo_arc(cr, 16.0, 10.0, 6.5, kPi, 2.0 * kPi);
            cairo_line_to(cr, 22.5, 15.0);
        },
        kStone, 2.6);
    RoundedBox(cr, 5.0, 14.0, 22.0, 16.0, 2.5);
    FillOutlined(cr, kGold);
    Circle(cr, 16.0, 20.5, 2.6);
    Fill(cr, kOutline);
    cairo_rectangle(cr, 15.0, 21.0, 2.0, 5.5);
    Fill(cr, kOutline);
}

// An option's box: a white box with a dark rim, empty.
void DrawBox(cairo_t* cr)
{
    RoundedBox(cr, 4.0, 4.0, 24.0, 24.0, 3.0);
    SetColour(cr, kHighlight);
    cairo_fill_preserve(cr);
    Stroke(cr, kOutline, 2.4);
}

// The option's box with a green tick in it.
void DrawTickedBox(cairo_t* cr)
{
    DrawBox(cr);
    OutlinedStroke(
        cr,
        [cr]
        {
            cairo_move_to(cr, 8.5, 16.5);
            cairo_line_to(cr, 14.0, 22.5);
            cairo_line_to(cr, 25.0, 7.0);
        },
        kGreen, 4.0);
}

// A pointer: a white arrow with a dark outline, its tip at the cell's top left.
void DrawPointer(cairo_t* cr)
{
    constexpr double kArrow[][2] = {{3.0, 2.0},   {3.0, 26.0},  {9.5, 20.0}, {14.0, 30.0},
                                    {19.0, 28.0}, {14.5, 18.5}, {23.0, 18.0}};
    Polygon(cr, kArrow);
    SetColour(cr, kHighlight);
    cairo_fill_preserve(cr);
    Stroke(cr, kOutline, 2.0);
}

constexpr void (*kMarkDrawings[])(cairo_t*) = {&DrawSun, &DrawMoon,      &DrawLock,
                                               &DrawBox, &DrawTickedBox, &DrawPointer};
static_assert(std::size(kMarkDrawings) == kKitMarkPictureCount);
} // namespace
} // namespace kit_painting

void DrawMarkPicture(cairo_t* cr, MarkPicture mark)
{
    kit_painting::kMarkDrawings[static_cast<int32_t>(mark)](cr);
}
