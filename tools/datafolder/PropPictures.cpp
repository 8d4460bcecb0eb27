#include "tools/datafolder/PropPictures.h"

#include "tools/datafolder/KitPainting.h"

#include <cmath>

namespace kit_painting
{
namespace
{
// A wooden signpost whose board points right, along the course, on a tuft of grass.
void DrawCourseSign(cairo_t* cr)
{
    Ellipse(cr, 16.0, 29.5, 9.0, 2.5);
    Fill(cr, kGrass);
    cairo_rectangle(cr, 14.0, 9.0, 4.0, 21.0);
    FillOutlined(cr, kDarkWood);
    const double board[][2] = {{3.0, 5.0}, {22.0, 5.0}, {30.0, 11.5}, {22.0, 18.0}, {3.0, 18.0}};
    Polygon(cr, board);
    FillOutlined(cr, kWood);
    Line(cr, 6.0, 11.5, 23.0, 11.5, kCloth, 2.0);
    Line(cr, 19.0, 8.5, 23.0, 11.5, kCloth, 2.0);
    Line(cr, 19.0, 14.5, 23.0, 11.5, kCloth, 2.0);
}

// A fishing hook on its line under a red and white float.
void DrawHook(cairo_t* cr)
{
    Line(cr, 16.0, 10.0, 16.0, 20.0, kCloth, 1.4);
    cairo_move_to(cr, 16.0, 18.0);
    cairo_line_to(cr, 16.0, 24.0);
    cairo_arc(cr, 11.0, 24.0, 5.0, 0.0, kPi);
    cairo_line_to(cr, 8.5, 20.5);
    Stroke(cr, kOutline, 4.0);
    cairo_move_to(cr, 16.0, 18.0);
    cairo_line_to(cr, 16.0, 24.0);
    cairo_arc(cr, 11.0, 24.0, 5.0, 0.0, kPi);
    cairo_line_to(cr, 8.5, 20.5);
    Stroke(cr, kStone, 2.2);
    cairo_move_to(cr, 9.0, 6.0);
    cairo_arc(cr, 16.0, 6.0, 7.0, kPi, 2.0 * kPi);
    cairo_close_path(cr);
    FillOutlined(cr, kRed);
    cairo_move_to(cr, 23.0, 6.0);
    cairo_arc(cr, 16.0, 6.0, 7.0, 0.0, kPi);
    cairo_close_path(cr);
    FillOutlined(cr, kHighlight);
}

// The tension bar's marker, a golden slider with a dark notch in its middle, in the band of rows 10 to 22.
void DrawTensionMarker(cairo_t* cr)
{
    RoundedBox(cr, 1.5, 11.0, 29.0, 10.0, 3.0);
    FillOutlined(cr, kGold);
    Line(cr, 16.0, 12.5, 16.0, 19.5, kOutline, 2.0);
}

// A missed strike: a red burst with a white cross over it.
void DrawMissFlash(cairo_t* cr)
{
    Burst(cr, 16.0, 16.0, 8, 15.0, 9.0, 0.0);
    FillOutlined(cr, kRed);
    Line(cr, 11.0, 11.0, 21.0, 21.0, kHighlight, 3.0);
    Line(cr, 21.0, 11.0, 11.0, 21.0, kHighlight, 3.0);
}

// A segment of the rod's cane, stretched over its grid cell: dark wood around a lighter grain, drawn without
// smoothing so that the segments join.
void DrawRodSegment(cairo_t* cr)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, 0.0, 0.0, kKitSheetCellSide, kKitSheetCellSide);
    Fill(cr, kDarkWood);
    cairo_rectangle(cr, 8.0, 8.0, 16.0, 16.0);
    Fill(cr, kWood);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

// A dot of the aim line: red in a thin white ring, bold enough to read at the line's small grid.
void DrawAimDot(cairo_t* cr)
{
    Circle(cr, 16.0, 16.0, 14.0);
    Fill(cr, kHighlight);
    Circle(cr, 16.0, 16.0, 11.5);
    Fill(cr, kRed);
}

// A stop on the map: a golden disc with a dark rim and a red middle, bold enough to read small.
void DrawMapStop(cairo_t* cr)
{
    RimmedDisc(cr, 16.0, 16.0, 12.0, kGold, 4.0);
    Circle(cr, 16.0, 16.0, 4.5);
    Fill(cr, kRed);
}

// The gap of a broken board the new plank must fill: a dark slot in a green frame.
void DrawRepairGap(cairo_t* cr)
{
    RoundedBox(cr, 6.0, 2.0, 20.0, 28.0, 2.0);
    SetColour(cr, Shaded(kDarkWood, 0.5));
    cairo_fill_preserve(cr);
    Stroke(cr, kGreen, 3.0);
    Line(cr, 10.0, 9.0, 22.0, 5.0, Shaded(kDarkWood, 0.9), 1.2);
    Line(cr, 10.0, 27.0, 22.0, 23.0, Shaded(kDarkWood, 0.9), 1.2);
}

// A new plank with its grain and a nail at each end.
void DrawRepairPlank(cairo_t* cr)
{
    RoundedBox(cr, 8.0, 1.0, 16.0, 30.0, 2.5);
    FillOutlined(cr, kGold);
    Line(cr, 13.0, 6.0, 13.0, 26.0, Shaded(kGold, 0.7), 1.0);
    Line(cr, 19.0, 9.0, 19.0, 23.0, Shaded(kGold, 0.7), 1.0);
    for (const double y : {5.0, 27.0})
    {
        Circle(cr, 16.0, y, 1.8);
        FillOutlined(cr, kStone);
    }
}

// A member gone missing: the traveller faded grey, a golden question mark over his shoulder.
void DrawMemberLost(cairo_t* cr)
{
    cairo_save(cr);
    cairo_translate(cr, 1.0, 6.0);
    cairo_scale(cr, 0.8, 0.8);
    FigureBody(cr, kStone, Shaded(kStone, 1.2));
    FigureHead(cr, kStone);
    cairo_restore(cr);
    cairo_arc(cr, 25.0, 6.0, 4.0, kPi, 2.5 * kPi);
    cairo_line_to(cr, 25.0, 13.0);
    Stroke(cr, kOutline, 4.0);
    cairo_arc(cr, 25.0, 6.0, 4.0, kPi, 2.5 * kPi);
    cairo_line_to(cr, 25.0, 13.0);
    Stroke(cr, kGold, 2.2);
    Circle(cr, 25.0, 17.0, 1.8);
    FillOutlined(cr, kGold);
}

// A member who died: a wooden cross on a grave's mound.
void DrawMemberDead(cairo_t* cr)
{
    Ellipse(cr, 16.0, 28.0, 14.0, 4.5);
    FillOutlined(cr, Shaded(kWood, 0.8));
    cairo_rectangle(cr, 14.0, 4.0, 4.0, 23.0);
    FillOutlined(cr, kWood);
    cairo_rectangle(cr, 8.0, 9.0, 16.0, 4.0);
    FillOutlined(cr, kWood);
}

// A sick member: the traveller pale green in the face, a bandage round his head, his arms hanging.
void DrawMemberSick(cairo_t* cr)
{
    FigureBody(cr, kDarkWood, kBlue);
    Line(cr, 10.0, 14.0, 8.0, 24.0, kBlue, 3.0);
    Line(cr, 22.0, 14.0, 24.0, 24.0, kBlue, 3.0);
    Circle(cr, 16.0, 8.5, 5.0);
    FillOutlined(cr, ColorRGBA32(190, 215, 150, 255));
    Line(cr, 11.0, 6.0, 21.0, 6.0, kHighlight, 2.4);
    for (const double x : {14.0, 18.0})
        Line(cr, x - 0.8, 9.0, x + 0.8, 9.0, kOutline, 0.9);
}

// The field's delivery point: a trading post's hut under a red roof, its door, and a blue flag.
void DrawDeliveryPost(cairo_t* cr)
{
    Line(cr, 27.0, 2.0, 27.0, 16.0, kDarkWood, 1.6);
    const double flag[][2] = {{27.5, 2.0}, {31.5, 4.5}, {27.5, 7.0}};
    Polygon(cr, flag);
    FillOutlined(cr, kBlue);
    cairo_rectangle(cr, 5.0, 15.0, 22.0, 14.0);
    FillOutlined(cr, kWood);
    for (const double y : {19.5, 24.0})
        Line(cr, 5.6, y, 26.4, y, Shaded(kWood, 0.7), 0.8);
    const double roof[][2] = {{2.5, 16.0}, {16.0, 5.0}, {29.5, 16.0}};
    Polygon(cr, roof);
    FillOutlined(cr, kRed);
    cairo_rectangle(cr, 13.0, 20.0, 6.0, 9.0);
    FillOutlined(cr, kDarkWood);
    Ellipse(cr, 16.0, 30.0, 15.0, 1.6);
    Fill(cr, kGrass);
}

// A steel jaw trap, open, its teeth up, on its chain; an armed one glows red around its jaws.
void DrawJawTrap(cairo_t* cr, bool armed)
{
    if (armed)
    {
        Ellipse(cr, 16.0, 19.0, 15.5, 11.0);
        Fill(cr, Shaded(kRed, 0.9));
    }
    Line(cr, 24.0, 22.0, 30.0, 28.0, kStone, 1.6);
    Ellipse(cr, 16.0, 22.0, 12.0, 5.0);
    FillOutlined(cr, Shaded(kStone, 0.7));
    Ellipse(cr, 16.0, 22.0, 7.0, 2.5);
    FillOutlined(cr, kRed);
    cairo_move_to(cr, 4.0, 20.0);
    for (int32_t tooth = 0; tooth < 8; ++tooth)
    {
        cairo_line_to(cr, 5.5 + 3.0 * tooth, 13.0);
        cairo_line_to(cr, 7.0 + 3.0 * tooth, 19.0);
    }
    cairo_line_to(cr, 28.0, 20.0);
    FillOutlined(cr, armed ? kGold : kStone);
}

void DrawTrap(cairo_t* cr)
{
    DrawJawTrap(cr, false);
}

void DrawArmedTrap(cairo_t* cr)
{
    DrawJawTrap(cr, true);
}

// The pond's finds, each within the band of rows 6 to 26 that a fish's look shows.
void DrawWeed(cairo_t* cr)
{
    for (const double x : {7.0, 13.0, 19.0, 25.0})
    {
        cairo_move_to(cr, x, 25.0);
        cairo_curve_to(cr, x - 5.0, 19.0, x + 5.0, 13.0, x - 1.0, 7.0);
        Stroke(cr, kOutline, 3.6);
        cairo_move_to(cr, x, 25.0);
        cairo_curve_to(cr, x - 5.0, 19.0, x + 5.0, 13.0, x - 1.0, 7.0);
        Stroke(cr, kGreen, 2.0);
    }
}

void DrawFoodTin(cairo_t* cr)
{
    cairo_rectangle(cr, 7.0, 9.0, 18.0, 15.0);
    FillOutlined(cr, kStone);
    cairo_rectangle(cr, 7.0, 12.5, 18.0, 8.0);
    FillOutlined(cr, kRed);
    Ellipse(cr, 16.0, 9.0, 9.0, 2.5);
    FillOutlined(cr, Shaded(kStone, 1.2));
    Circle(cr, 16.0, 16.5, 2.5);
    Fill(cr, kGold);
}

void DrawBoot(cairo_t* cr)
{
    const double boot[][2] = {{9.0, 7.0},   {18.0, 7.0},  {18.0, 17.0}, {26.0, 19.0},
                              {28.0, 24.0}, {28.0, 25.5}, {8.0, 25.5},  {8.0, 10.0}};
    Polygon(cr, boot);
    FillOutlined(cr, kDarkWood);
    Line(cr, 8.5, 23.5, 27.5, 23.5, kOutline, 1.6);
    Line(cr, 10.0, 10.0, 17.0, 10.0, kWood, 1.4);
    Circle(cr, 22.0, 14.0, 1.3);
    Fill(cr, kWater);
}

void DrawRope(cairo_t* cr)
{
    for (const double radius : {10.0, 7.0, 4.0})
    {
        Ellipse(cr, 16.0, 16.0, radius + 2.0, radius * 0.85);
        Stroke(cr, kOutline, 3.6);
        Ellipse(cr, 16.0, 16.0, radius + 2.0, radius * 0.85);
        Stroke(cr, Shaded(kGold, 0.85), 2.2);
    }
    Line(cr, 27.0, 18.0, 31.0, 24.0, Shaded(kGold, 0.85), 2.2);
}

void DrawWheelRim(cairo_t* cr)
{
    const ColorRGBA32 rust = Shaded(kRed, 0.6);
    Circle(cr, 16.0, 16.0, 9.5);
    Stroke(cr, kOutline, 4.4);
    Circle(cr, 16.0, 16.0, 9.5);
    Stroke(cr, rust, 2.6);
    for (int32_t spoke = 0; spoke < 3; ++spoke)
    {
        const double angle = spoke * kPi / 3.0 + 0.3;
        Line(cr, 16.0 - 9.0 * std::cos(angle), 16.0 - 9.0 * std::sin(angle), 16.0 + 9.0 * std::cos(angle),
             16.0 + 9.0 * std::sin(angle), Shaded(kWood, 0.8), 1.4);
    }
    Circle(cr, 16.0, 16.0, 2.5);
    FillOutlined(cr, rust);
}

void DrawCoinPouch(cairo_t* cr)
{
    cairo_move_to(cr, 10.0, 10.0);
    cairo_curve_to(cr, 3.0, 14.0, 4.0, 25.0, 14.0, 25.0);
    cairo_curve_to(cr, 24.0, 25.0, 25.0, 14.0, 18.0, 10.0);
    cairo_close_path(cr);
    FillOutlined(cr, Shaded(kRed, 0.8));
    Line(cr, 9.0, 9.0, 19.0, 9.0, kGold, 2.0);
    for (const double x : {22.0, 26.0})
    {
        Ellipse(cr, x, 22.5, 3.5, 2.0);
        FillOutlined(cr, kGold);
    }
}

// A heart, filled red for a life left or an empty grey outline for a life lost.
void DrawHeartShape(cairo_t* cr, bool filled)
{
    cairo_move_to(cr, 16.0, 27.0);
    cairo_curve_to(cr, 2.0, 18.0, 2.0, 6.0, 9.5, 6.0);
    cairo_curve_to(cr, 13.0, 6.0, 15.0, 8.0, 16.0, 11.0);
    cairo_curve_to(cr, 17.0, 8.0, 19.0, 6.0, 22.5, 6.0);
    cairo_curve_to(cr, 30.0, 6.0, 30.0, 18.0, 16.0, 27.0);
    cairo_close_path(cr);
    if (filled)
    {
        SetColour(cr, kRed);
        cairo_fill_preserve(cr);
        Stroke(cr, kOutline, 2.6);
        Ellipse(cr, 10.5, 11.5, 2.5, 3.5);
        Fill(cr, kHighlight);
        return;
    }
    SetColour(cr, ColorRGBA32(70, 70, 80, 255));
    cairo_fill_preserve(cr);
    Stroke(cr, kStone, 2.0);
}

void DrawHeart(cairo_t* cr)
{
    DrawHeartShape(cr, true);
}

void DrawEmptyHeart(cairo_t* cr)
{
    DrawHeartShape(cr, false);
}

constexpr void (*kPropDrawings[kKitPropPictureCount])(cairo_t*) = {
    &DrawCourseSign,   &DrawHook,      &DrawTensionMarker, &DrawMissFlash,  &DrawRodSegment, &DrawAimDot,
    &DrawMapStop,      &DrawRepairGap, &DrawRepairPlank,   &DrawMemberLost, &DrawMemberDead, &DrawMemberSick,
    &DrawDeliveryPost, &DrawTrap,      &DrawArmedTrap,     &DrawWeed,       &DrawFoodTin,    &DrawBoot,
    &DrawRope,         &DrawWheelRim,  &DrawCoinPouch,     &DrawHeart,      &DrawEmptyHeart};

// A wheel whose four spokes are turned by the angle.
void TurnedWheel(cairo_t* cr, double x, double y, double radius, double turn)
{
    Circle(cr, x, y, radius);
    FillOutlined(cr, kDarkWood);
    Circle(cr, x, y, radius - 2.0);
    Fill(cr, kCloth);
    for (int32_t spoke = 0; spoke < 4; ++spoke)
    {
        const double angle = turn + spoke * kPi / 4.0;
        const double dx = (radius - 2.0) * std::cos(angle);
        const double dy = (radius - 2.0) * std::sin(angle);
        Line(cr, x - dx, y - dy, x + dx, y + dy, kDarkWood, 1.4);
    }
    Circle(cr, x, y, radius * 0.3);
    FillOutlined(cr, kGold);
}
} // namespace
} // namespace kit_painting

void DrawPropPicture(cairo_t* cr, PropPicture picture)
{
    kit_painting::kPropDrawings[static_cast<int32_t>(picture)](cr);
}

void DrawArcadeVehicle(cairo_t* cr, int32_t frame)
{
    using namespace kit_painting;
    cairo_move_to(cr, 12.0, 14.0);
    cairo_curve_to(cr, 12.0, 1.0, 52.0, 1.0, 52.0, 14.0);
    cairo_close_path(cr);
    FillOutlined(cr, kCloth);
    for (const double x : {22.0, 32.0, 42.0})
        Line(cr, x, 4.5, x, 14.0, kOutline, 0.8);
    RoundedBox(cr, 6.0, 13.0, 52.0, 9.0, 1.5);
    FillOutlined(cr, kRed);
    Line(cr, 6.5, 17.5, 57.5, 17.5, Shaded(kRed, 0.7), 0.8);
    Line(cr, 58.0, 18.0, 63.0, 16.0, kDarkWood, 1.6);
    const double turn = frame * kPi / 8.0;
    for (const double x : {17.0, 47.0})
        TurnedWheel(cr, x, 24.0, 7.5, turn);
}
