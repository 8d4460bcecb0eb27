/*
 * Paints the small icons of the goods with cairo, one drawing function per good, each in the fixed
 * coordinates of a single sheet cell. DrawGoodsPicture takes the good's enum value as an index
 * into a table of these functions and calls the one it finds. The drawings share no state but the
 * cairo context, and each builds its picture from back to front, so later shapes cover earlier
 * ones.
 */
#include "tools/datafolder/GoodsPictures.h"

#include "tools/datafolder/KitPainting.h"

#include <iterator>

namespace kit_painting
{
namespace
{
// Shot: a powder horn above a heap of lead balls.
void DrawShot(cairo_t* cr)
{
    cairo_move_to(cr, 4.0, 6.0);
    cairo_curve_to(cr, 12.0, 4.0, 22.0, 6.0, 27.0, 13.0);
    cairo_line_to(cr, 23.0, 16.0);
    cairo_curve_to(cr, 18.0, 11.0, 11.0, 9.0, 5.0, 10.0);
    cairo_close_path(cr);
    FillOutlined(cr, kCloth);
    Line(cr, 24.0, 13.5, 27.0, 16.0, kDarkWood, 2.0);
    // The lower three balls stand 6 apart, twice their radius, so they just touch; the upper two
    // come last and overlap them slightly.
    constexpr double kBalls[][2] = {{9.0, 26.0}, {15.0, 26.0}, {21.0, 26.0}, {12.0, 21.0}, {18.0, 21.0}};
    for (const auto& ball : kBalls)
    {
        Circle(cr, ball[0], ball[1], 3.0);
        FillOutlined(cr, kStone);
    }
}

// Food: a loaf of bread and a red apple in a basket.
void DrawFood(cairo_t* cr)
{
    Ellipse(cr, 12.0, 14.0, 8.0, 5.0);
    FillOutlined(cr, Shaded(kGold, 0.8));
    for (const double x : {8.0, 12.0, 16.0})
        Line(cr, x, 11.5, x + 2.0, 15.5, kDarkWood, 1.0);
    Circle(cr, 22.0, 14.0, 5.0);
    FillOutlined(cr, kRed);
    Line(cr, 22.0, 9.0, 23.5, 6.0, kDarkWood, 1.2);
    // The basket follows the loaf and the apple: both reach down to y 19, so its rim at y 17 hides
    // their undersides.
    cairo_move_to(cr, 3.0, 17.0);
    cairo_line_to(cr, 29.0, 17.0);
    cairo_line_to(cr, 25.0, 29.0);
    cairo_line_to(cr, 7.0, 29.0);
    cairo_close_path(cr);
    FillOutlined(cr, kWood);
    for (const double y : {21.0, 25.0})
        Line(cr, 5.0, y, 27.0, y, kDarkWood, 0.8);
}

// Rations: a tied bundle of dried strips beside a tin.
void DrawRations(cairo_t* cr)
{
    for (const double x : {5.0, 9.0, 13.0})
    {
        RoundedBox(cr, x, 5.0, 4.0, 22.0, 1.5);
        FillOutlined(cr, Shaded(kRed, 0.6));
    }
    Line(cr, 4.0, 16.0, 18.0, 16.0, kCloth, 2.0);
    cairo_rectangle(cr, 19.0, 14.0, 10.0, 14.0);
    FillOutlined(cr, kStone);
    // The lid's half width of 5 around x 24 matches the tin's sides at 19 and 29.
    Ellipse(cr, 24.0, 14.0, 5.0, 1.8);
    FillOutlined(cr, Shaded(kStone, 1.2));
    cairo_rectangle(cr, 19.0, 19.0, 10.0, 4.0);
    Fill(cr, kRed);
}

// Water: a barrel with a blue drop over it.
void DrawWater(cairo_t* cr)
{
    cairo_move_to(cr, 8.0, 12.0);
    cairo_curve_to(cr, 6.0, 19.0, 6.0, 24.0, 8.0, 30.0);
    cairo_line_to(cr, 24.0, 30.0);
    cairo_curve_to(cr, 26.0, 24.0, 26.0, 19.0, 24.0, 12.0);
    cairo_close_path(cr);
    FillOutlined(cr, kWood);
    for (const double y : {15.0, 27.0})
        Line(cr, 7.5, y, 24.5, y, kStone, 1.6);
    cairo_move_to(cr, 16.0, 1.5);
    cairo_curve_to(cr, 20.0, 6.0, 21.0, 8.0, 21.0, 10.0);
    // The arc runs from (21, 10) through the bottom at y 15 to (11, 10), joining the two curves
    // into one closed outline.
    cairo_arc(cr, 16.0, 10.0, 5.0, 0.0, kPi);
    cairo_curve_to(cr, 11.0, 8.0, 12.0, 6.0, 16.0, 1.5);
    FillOutlined(cr, kWater);
}

// Cloth: a rolled bolt of red cloth, its end unrolled.
void DrawCloth(cairo_t* cr)
{
    cairo_move_to(cr, 6.0, 20.0);
    cairo_line_to(cr, 28.0, 24.0);
    cairo_line_to(cr, 26.0, 30.0);
    cairo_line_to(cr, 6.0, 28.0);
    cairo_close_path(cr);
    FillOutlined(cr, Shaded(kRed, 1.15));
    RoundedBox(cr, 4.0, 6.0, 20.0, 16.0, 5.0);
    FillOutlined(cr, kRed);
    // As tall as the roll, y 6 to 22, so it reads as the roll's round end.
    Ellipse(cr, 22.0, 14.0, 4.0, 8.0);
    FillOutlined(cr, Shaded(kRed, 1.2));
    Ellipse(cr, 22.0, 14.0, 1.5, 3.0);
    FillOutlined(cr, kWood);
}

// Tools: a hammer crossed with a saw.
void DrawTools(cairo_t* cr)
{
    const double saw[][2] = {{5.0, 22.0}, {22.0, 5.0}, {27.0, 10.0}, {10.0, 27.0}};
    Polygon(cr, saw);
    FillOutlined(cr, kStone);
    RoundedBox(cr, 3.0, 23.0, 7.0, 6.0, 1.5);
    FillOutlined(cr, kWood);
    Line(cr, 8.0, 6.0, 26.0, 28.0, kWood, 3.0);
    cairo_save(cr);
    cairo_translate(cr, 9.0, 7.0);
    // The handle slopes at about 0.88 radians; a quarter turn less gives -0.69, which sets the
    // head square across it.
    cairo_rotate(cr, -0.69);
    cairo_rectangle(cr, -6.0, -3.0, 12.0, 6.0);
    // Cairo keeps the path through a restore, with its points already transformed, so the head
    // stays turned while the outline is drawn in the cell's own coordinates.
    cairo_restore(cr);
    FillOutlined(cr, kOutline);
}

// The order must follow the values of GoodsPicture; the assertion below catches a missing entry
// but not two swapped ones.
constexpr void (*kGoodsDrawings[])(cairo_t*) = {&DrawShot,  &DrawFood,  &DrawRations,
                                                &DrawWater, &DrawCloth, &DrawTools};
static_assert(std::size(kGoodsDrawings) == kKitGoodsPictureCount);
} // namespace
} // namespace kit_painting

void DrawGoodsPicture(cairo_t* cr, GoodsPicture good)
{
    // The value must be one of the table's indices, 0 to 5.
    kit_painting::kGoodsDrawings[static_cast<int32_t>(good)](cr);
}
