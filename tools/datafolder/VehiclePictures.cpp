#include "tools/datafolder/VehiclePictures.h"

#include "tools/datafolder/KitPainting.h"

#include <cmath>

namespace kit_painting
{
namespace
{

// A spoked wheel of the radius whose hub stands at the point.
void VehicleWheel(cairo_t* cr, double x, double y, double radius, ColorRGBA32 rim)
{
    Circle(cr, x, y, radius);
    FillOutlined(cr, Shaded(rim, 0.6));
    Circle(cr, x, y, radius - 1.6);
    Fill(cr, kCloth);
    for (int32_t spoke = 0; spoke < 4; ++spoke)
    {
        const double angle = spoke * kPi / 4.0;
        const double dx = (radius - 1.6) * std::cos(angle);
        const double dy = (radius - 1.6) * std::sin(angle);
        Line(cr, x - dx, y - dy, x + dx, y + dy, rim, 1.0);
    }
    Circle(cr, x, y, radius * 0.3);
    FillOutlined(cr, kGold);
}

// A box of the vehicle's body with its planks' seams across it.
void PlankedBox(cairo_t* cr, double x, double y, double width, double height, ColorRGBA32 colour,
                int32_t planks)
{
    cairo_rectangle(cr, x, y, width, height);
    FillOutlined(cr, colour);
    for (int32_t seam = 1; seam < planks; ++seam)
    {
        const double seamY = y + height * seam / planks;
        Line(cr, x + 0.8, seamY, x + width - 0.8, seamY, Shaded(colour, 0.7), 0.6);
    }
}

// A handcart: a shallow box on one big wheel with two long handles reaching back to the left; the painted
// one red with a gold band.
void Handcart(cairo_t* cr, bool painted)
{
    const ColorRGBA32 body = painted ? kRed : kWood;
    Line(cr, 1.5, 12.0, 10.0, 17.0, kDarkWood, 2.0);
    PlankedBox(cr, 9.0, 12.0, 18.0, 8.0, body, 2);
    if (painted)
        Line(cr, 9.5, 16.0, 26.5, 16.0, kGold, 1.6);
    Line(cr, 25.0, 20.0, 27.0, 29.0, kDarkWood, 1.6);
    VehicleWheel(cr, 17.0, 23.0, 6.5, kDarkWood);
}

// A long farm wagon heaped with hay on two wheels; the mended one's side patched with pale new boards.
void FarmWagon(cairo_t* cr, bool mended)
{
    cairo_move_to(cr, 4.0, 13.0);
    cairo_curve_to(cr, 6.0, 5.0, 26.0, 5.0, 28.0, 13.0);
    cairo_close_path(cr);
    FillOutlined(cr, kGold);
    Line(cr, 10.0, 9.0, 14.0, 12.0, Shaded(kGold, 0.7), 0.8);
    Line(cr, 18.0, 8.0, 21.0, 12.0, Shaded(kGold, 0.7), 0.8);
    PlankedBox(cr, 2.5, 13.0, 27.0, 8.0, kWood, 2);
    if (mended)
    {
        cairo_rectangle(cr, 13.0, 13.5, 7.0, 4.0);
        FillOutlined(cr, kSkin);
        cairo_rectangle(cr, 5.0, 17.0, 5.0, 3.5);
        FillOutlined(cr, kCloth);
    }
    Line(cr, 29.5, 18.0, 31.5, 20.0, kDarkWood, 1.4);
    for (const double x : {8.0, 24.0})
        VehicleWheel(cr, x, 24.5, 5.5, kDarkWood);
}

// A pedlar's van: a tall closed box under an overhanging roof, a small window and a door; the bright one red
// with a gold roof and blue trim.
void PedlarsVan(cairo_t* cr, bool bright)
{
    const ColorRGBA32 body = bright ? kRed : kGrass;
    const ColorRGBA32 roof = bright ? kGold : kDarkWood;
    cairo_rectangle(cr, 5.0, 6.0, 22.0, 15.0);
    FillOutlined(cr, body);
    cairo_move_to(cr, 2.5, 7.0);
    cairo_curve_to(cr, 8.0, 1.5, 24.0, 1.5, 29.5, 7.0);
    cairo_close_path(cr);
    FillOutlined(cr, roof);
    cairo_rectangle(cr, 8.0, 9.0, 6.0, 5.0);
    FillOutlined(cr, kWater);
    cairo_rectangle(cr, 18.0, 9.0, 6.0, 11.0);
    FillOutlined(cr, Shaded(body, 0.75));
    Line(cr, 5.5, 18.0, 26.5, 18.0, bright ? kBlue : kGold, 1.4);
    for (const double x : {10.0, 23.0})
        VehicleWheel(cr, x, 25.0, 5.0, kDarkWood);
}

// A covered wagon: the white bonnet with its hoops over a blue box; the second with a spare wheel hung on its
// side.
void CoveredWagon(cairo_t* cr, bool spareWheel)
{
    cairo_move_to(cr, 4.0, 16.0);
    cairo_curve_to(cr, 2.0, 1.0, 30.0, 1.0, 28.0, 16.0);
    cairo_close_path(cr);
    FillOutlined(cr, kCloth);
    for (const double x : {11.0, 16.0, 21.0})
        Line(cr, x, 5.5, x, 15.5, kStone, 0.8);
    PlankedBox(cr, 3.0, 15.0, 26.0, 6.0, kBlue, 1);
    if (spareWheel)
        VehicleWheel(cr, 16.0, 12.0, 4.5, kDarkWood);
    for (const double x : {9.0, 23.0})
        VehicleWheel(cr, x, 24.5, 5.5, kDarkWood);
}

// A mule cart: a small box cart on one wheel drawn by a grey mule with long ears, facing right.
void MuleCart(cairo_t* cr)
{
    PlankedBox(cr, 1.0, 14.0, 12.0, 7.0, kWood, 2);
    Line(cr, 12.0, 16.0, 19.0, 16.0, kDarkWood, 1.4);
    VehicleWheel(cr, 7.0, 23.5, 5.5, kDarkWood);
    for (const double x : {18.5, 21.0, 25.5, 28.0})
    {
        cairo_rectangle(cr, x - 1.0, 17.0, 2.0, 11.0);
        FillOutlined(cr, Shaded(kStone, 0.8));
    }
    Ellipse(cr, 23.0, 16.0, 6.5, 4.0);
    FillOutlined(cr, kStone);
    Line(cr, 27.0, 13.0, 28.5, 5.0, kOutline, 2.6);
    Line(cr, 27.0, 13.0, 28.5, 5.0, kStone, 1.4);
    Line(cr, 28.5, 9.0, 26.5, 2.5, kStone, 1.4);
    Line(cr, 29.5, 9.0, 31.0, 2.5, kStone, 1.4);
    Ellipse(cr, 29.5, 10.0, 2.2, 2.8);
    FillOutlined(cr, kStone);
}

// A timber dray: a low flat bed loaded with three logs, their ends showing their rings, on two big wheels.
void TimberDray(cairo_t* cr)
{
    for (const double y : {9.5, 14.5})
    {
        cairo_rectangle(cr, 2.0, y - 2.5, 25.0, 5.0);
        FillOutlined(cr, kWood);
        Circle(cr, 27.0, y, 2.5);
        FillOutlined(cr, kSkin);
    }
    cairo_rectangle(cr, 5.0, 2.0, 20.0, 5.0);
    FillOutlined(cr, kWood);
    Circle(cr, 25.0, 4.5, 2.5);
    FillOutlined(cr, kSkin);
    cairo_rectangle(cr, 1.5, 17.0, 29.0, 3.0);
    FillOutlined(cr, kDarkWood);
    for (const double x : {8.0, 24.0})
        VehicleWheel(cr, x, 24.0, 6.5, kDarkWood);
}

// A carriage: a rounded dark blue body with a window and gold trim, a raised driver's bench and slim wheels.
void Carriage(cairo_t* cr)
{
    cairo_move_to(cr, 6.0, 8.0);
    cairo_line_to(cr, 22.0, 8.0);
    cairo_curve_to(cr, 25.0, 12.0, 25.0, 19.0, 21.0, 21.0);
    cairo_line_to(cr, 8.0, 21.0);
    cairo_curve_to(cr, 4.0, 19.0, 3.0, 12.0, 6.0, 8.0);
    cairo_close_path(cr);
    FillOutlined(cr, Shaded(kBlue, 0.7));
    cairo_rectangle(cr, 9.0, 10.5, 9.0, 5.5);
    FillOutlined(cr, kWater);
    Line(cr, 5.0, 18.0, 24.0, 18.0, kGold, 1.2);
    Line(cr, 24.0, 14.0, 29.0, 10.0, kDarkWood, 1.4);
    cairo_rectangle(cr, 26.5, 8.0, 4.0, 2.0);
    FillOutlined(cr, kDarkWood);
    Circle(cr, 14.0, 6.5, 1.5);
    FillOutlined(cr, kGold);
    VehicleWheel(cr, 8.0, 24.5, 5.5, kGold);
    VehicleWheel(cr, 23.0, 25.5, 4.5, kGold);
}

// The champion's cart: a gold body with a star on its side under a pennant in the livery's colour, on wheels
// of that colour.
void ChampionsCart(cairo_t* cr, ColorRGBA32 livery)
{
    Line(cr, 16.0, 2.0, 16.0, 12.0, kDarkWood, 1.2);
    cairo_move_to(cr, 16.5, 2.0);
    cairo_line_to(cr, 24.0, 4.5);
    cairo_line_to(cr, 16.5, 7.0);
    cairo_close_path(cr);
    FillOutlined(cr, livery);
    RoundedBox(cr, 4.0, 11.0, 24.0, 10.0, 2.5);
    FillOutlined(cr, kGold);
    Line(cr, 4.5, 13.0, 27.5, 13.0, livery, 1.6);
    Star(cr, 16.0, 17.0, 3.5);
    FillOutlined(cr, kHighlight);
    for (const double x : {9.0, 23.0})
        VehicleWheel(cr, x, 24.5, 5.5, livery);
}

// The mail coach of the colour: a tall body with two windows, luggage roped on its roof, a coachman's bench
// and four-spoked wheels.
void MailCoach(cairo_t* cr, ColorRGBA32 colour)
{
    RoundedBox(cr, 7.0, 1.5, 14.0, 4.0, 1.0);
    FillOutlined(cr, kWood);
    Line(cr, 14.0, 1.5, 14.0, 5.5, kOutline, 0.8);
    RoundedBox(cr, 3.0, 5.5, 22.0, 15.5, 2.0);
    FillOutlined(cr, colour);
    for (const double x : {6.0, 15.0})
    {
        cairo_rectangle(cr, x, 8.0, 6.0, 5.0);
        FillOutlined(cr, kWater);
    }
    Line(cr, 3.5, 16.0, 24.5, 16.0, kGold, 1.4);
    cairo_rectangle(cr, 25.0, 9.0, 5.0, 3.0);
    FillOutlined(cr, kDarkWood);
    Line(cr, 25.0, 12.0, 25.0, 19.0, kDarkWood, 1.2);
    for (const double x : {9.0, 22.0})
        VehicleWheel(cr, x, 25.0, 5.0, kDarkWood);
}

// The old cart: grey weathered boards, one hanging loose, and a wheel that leans.
void OldCart(cairo_t* cr)
{
    const ColorRGBA32 weathered = Shaded(kStone, 0.9);
    PlankedBox(cr, 4.0, 12.0, 22.0, 9.0, weathered, 3);
    cairo_move_to(cr, 18.0, 12.0);
    cairo_line_to(cr, 27.0, 7.5);
    cairo_line_to(cr, 28.0, 9.5);
    cairo_line_to(cr, 19.0, 14.0);
    cairo_close_path(cr);
    FillOutlined(cr, weathered);
    Line(cr, 1.0, 15.0, 4.0, 16.0, kDarkWood, 1.4);
    VehicleWheel(cr, 9.0, 24.5, 5.5, kStone);
    cairo_save(cr);
    cairo_translate(cr, 22.0, 24.5);
    cairo_scale(cr, 0.6, 1.0);
    VehicleWheel(cr, 0.0, 0.0, 5.5, kStone);
    cairo_restore(cr);
}
} // namespace
} // namespace kit_painting

void DrawVehiclePicture(cairo_t* cr, int32_t vehicle)
{
    using namespace kit_painting;
    switch (vehicle)
    {
    case 0:
    case 1:
        Handcart(cr, vehicle == 1);
        return;
    case 2:
    case 3:
        FarmWagon(cr, vehicle == 3);
        return;
    case 4:
    case 5:
        PedlarsVan(cr, vehicle == 5);
        return;
    case 6:
    case 7:
        CoveredWagon(cr, vehicle == 7);
        return;
    case 8:
        MuleCart(cr);
        return;
    case 9:
        TimberDray(cr);
        return;
    case 10:
        Carriage(cr);
        return;
    case 11:
    case 12:
        ChampionsCart(cr, vehicle == 11 ? kRed : kBlue);
        return;
    case 13:
        MailCoach(cr, kRed);
        return;
    case 14:
        MailCoach(cr, kGreen);
        return;
    case 15:
        MailCoach(cr, kBlue);
        return;
    default:
        OldCart(cr);
        return;
    }
}
