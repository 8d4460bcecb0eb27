#include "tools/datafolder/ScreenPropPictures.h"

#include "tools/datafolder/KitPainting.h"

#include <utility>

namespace kit_painting
{
namespace
{
// A dot of the route's path: a disc of the colour in a dark rim with a glint, its middle the colour itself so
// that the dot reads as its colour however small it is drawn.
void DrawPathDot(cairo_t* cr, ColorRGBA32 colour)
{
    RimmedDisc(cr, 16.0, 16.0, 13.0, colour, 4.0);
    Circle(cr, 11.0, 11.0, 2.5);
    Fill(cr, Shaded(colour, 1.6));
}

void DrawGreenPathDot(cairo_t* cr)
{
    DrawPathDot(cr, kGreen);
}

void DrawBluePathDot(cairo_t* cr)
{
    DrawPathDot(cr, kBlue);
}

void DrawGoldPathDot(cairo_t* cr)
{
    DrawPathDot(cr, kGold);
}

void DrawRedPathDot(cairo_t* cr)
{
    DrawPathDot(cr, kRed);
}

// The destination ahead on the road: a red pennant on a pole over a small cairn of stones.
void DrawDestinationFlag(cairo_t* cr)
{
    for (const double x : {9.0, 16.0, 23.0})
    {
        Ellipse(cr, x, 27.5, 4.5, 3.5);
        FillOutlined(cr, kStone);
    }
    Ellipse(cr, 16.0, 22.5, 4.5, 3.5);
    FillOutlined(cr, Shaded(kStone, 1.15));
    cairo_rectangle(cr, 14.5, 2.0, 3.0, 19.0);
    FillOutlined(cr, kDarkWood);
    const double pennant[][2] = {{17.5, 2.5}, {30.0, 7.5}, {17.5, 12.5}};
    Polygon(cr, pennant);
    FillOutlined(cr, kRed);
}

// A fitting on the cart: a golden rivet's badge with a dark star, bold enough to read very small.
void DrawFittingBadge(cairo_t* cr)
{
    RimmedDisc(cr, 16.0, 16.0, 13.0, kGold, 3.0);
    Star(cr, 16.0, 16.5, 9.0);
    Fill(cr, kDarkWood);
}

// A hit of the hammer on the new plank: a golden burst of twelve points around a white flash.
void DrawHitFlash(cairo_t* cr)
{
    Burst(cr, 16.0, 16.0, 12, 15.5, 8.0, 0.0);
    FillOutlined(cr, kGold);
    Circle(cr, 16.0, 16.0, 5.5);
    Fill(cr, kHighlight);
}

// A log drifting down the river, its cut end to the right, the water lapping at its side.
void DrawDriftLog(cairo_t* cr)
{
    Ellipse(cr, 16.0, 22.0, 15.0, 4.0);
    Fill(cr, kWater);
    RoundedBox(cr, 2.0, 11.0, 26.0, 11.0, 5.0);
    FillOutlined(cr, kWood);
    Line(cr, 5.0, 14.5, 22.0, 14.5, Shaded(kWood, 0.7), 1.0);
    Line(cr, 8.0, 18.5, 24.0, 18.5, Shaded(kWood, 0.7), 1.0);
    Ellipse(cr, 26.0, 16.5, 4.0, 5.5);
    FillOutlined(cr, Shaded(kWood, 1.35));
    Ellipse(cr, 26.0, 16.5, 1.8, 2.6);
    Stroke(cr, Shaded(kWood, 0.8), 0.9);
    Line(cr, 4.0, 25.0, 11.0, 25.0, kHighlight, 1.2);
    Line(cr, 19.0, 26.0, 27.0, 26.0, kHighlight, 1.2);
}

// A drifting thing struck and gone under: a white splash with blue drops flying from it.
void DrawDriftSplash(cairo_t* cr)
{
    Ellipse(cr, 16.0, 25.0, 14.0, 4.0);
    Fill(cr, kWater);
    const double spray[][2] = {{6.0, 25.0},  {8.0, 14.0},  {11.5, 19.0}, {16.0, 7.0},
                               {20.5, 19.0}, {24.0, 14.0}, {26.0, 25.0}};
    Polygon(cr, spray);
    FillOutlined(cr, kHighlight);
    for (const auto& [x, y] : {std::pair{5.0, 9.0}, std::pair{27.0, 8.0}, std::pair{16.0, 2.5}})
    {
        Circle(cr, x, y, 2.2);
        FillOutlined(cr, kWater);
    }
}

// A figure's call on the raft: a white speech bubble with a red mark of surprise.
void DrawReactionCall(cairo_t* cr)
{
    cairo_move_to(cr, 9.0, 24.0);
    cairo_line_to(cr, 6.0, 31.0);
    cairo_line_to(cr, 15.0, 25.0);
    cairo_close_path(cr);
    FillOutlined(cr, kHighlight);
    RoundedBox(cr, 3.0, 2.0, 26.0, 23.0, 8.0);
    FillOutlined(cr, kHighlight);
    cairo_rectangle(cr, 14.0, 6.0, 4.0, 11.0);
    Fill(cr, kRed);
    Circle(cr, 16.0, 20.5, 2.2);
    Fill(cr, kRed);
}

// A trader of the hub facing the viewer, in a red coat under a golden hat; the arms are the pose's.
void DrawTrader(cairo_t* cr)
{
    FigureBody(cr, kDarkWood, kRed);
    FigureHead(cr, kGold);
}

void Arm(cairo_t* cr, double x0, double y0, double x1, double y1)
{
    Line(cr, x0, y0, x1, y1, kOutline, 4.4);
    Line(cr, x0, y0, x1, y1, kRed, 2.8);
    Circle(cr, x1, y1, 1.8);
    FillOutlined(cr, kSkin);
}

// Standing, the arms at the sides.
void DrawTraderStanding(cairo_t* cr)
{
    DrawTrader(cr);
    Arm(cr, 10.0, 14.0, 6.5, 24.5);
    Arm(cr, 22.0, 14.0, 25.5, 24.5);
}

// The hands on the hips.
void DrawTraderHandsOnHips(cairo_t* cr)
{
    DrawTrader(cr);
    for (const double side : {-1.0, 1.0})
    {
        cairo_move_to(cr, 16.0 + side * 6.0, 14.0);
        cairo_line_to(cr, 16.0 + side * 13.0, 18.0);
        cairo_line_to(cr, 16.0 + side * 8.0, 22.0);
        Stroke(cr, kOutline, 4.4);
        cairo_move_to(cr, 16.0 + side * 6.0, 14.0);
        cairo_line_to(cr, 16.0 + side * 13.0, 18.0);
        cairo_line_to(cr, 16.0 + side * 8.0, 22.0);
        Stroke(cr, kRed, 2.8);
    }
}

// Holding out a sack of goods in both hands.
void DrawTraderOffering(cairo_t* cr)
{
    DrawTrader(cr);
    Arm(cr, 10.0, 14.0, 12.0, 21.0);
    Arm(cr, 22.0, 14.0, 20.0, 21.0);
    cairo_move_to(cr, 13.0, 18.0);
    cairo_curve_to(cr, 7.0, 21.0, 8.0, 30.0, 16.0, 30.0);
    cairo_curve_to(cr, 24.0, 30.0, 25.0, 21.0, 19.0, 18.0);
    cairo_close_path(cr);
    FillOutlined(cr, kWood);
    Line(cr, 13.0, 18.5, 19.0, 18.5, kGold, 1.6);
}

// Pointing away to the right, the other arm at the side.
void DrawTraderPointing(cairo_t* cr)
{
    DrawTrader(cr);
    Arm(cr, 10.0, 14.0, 6.5, 24.5);
    Arm(cr, 22.0, 14.5, 30.0, 12.0);
}

// The arms crossed over the chest.
void DrawTraderArmsCrossed(cairo_t* cr)
{
    DrawTrader(cr);
    Line(cr, 8.0, 18.0, 24.0, 18.0, kOutline, 5.5);
    Line(cr, 8.5, 18.0, 23.5, 18.0, Shaded(kRed, 0.75), 3.8);
    Line(cr, 11.0, 14.0, 8.5, 18.0, kRed, 2.8);
    Line(cr, 21.0, 14.0, 23.5, 18.0, kRed, 2.8);
}

// Waving, the right hand raised over the hat.
void DrawTraderWaving(cairo_t* cr)
{
    DrawTrader(cr);
    Arm(cr, 10.0, 14.0, 6.5, 24.5);
    Arm(cr, 22.0, 14.0, 28.0, 3.0);
    Line(cr, 29.5, 0.5, 31.0, 2.0, kOutline, 0.8);
    Line(cr, 30.0, 5.0, 31.5, 5.5, kOutline, 0.8);
}

// A hare in grey-brown fur, sitting with its ears up or stretched in a leap to the right.
constexpr ColorRGBA32 kFur = Shaded(kWood, 1.15);

void DrawHareSitting(cairo_t* cr)
{
    Ellipse(cr, 6.5, 23.0, 2.8, 2.8);
    FillOutlined(cr, kHighlight);
    Ellipse(cr, 14.0, 22.0, 9.0, 7.0);
    FillOutlined(cr, kFur);
    Ellipse(cr, 11.0, 27.0, 5.0, 2.2);
    FillOutlined(cr, Shaded(kFur, 0.85));
    for (const double x : {20.0, 24.0})
    {
        Ellipse(cr, x, 6.5, 1.8, 6.0);
        FillOutlined(cr, kFur);
    }
    Circle(cr, 23.0, 14.0, 5.0);
    FillOutlined(cr, kFur);
    Circle(cr, 24.5, 13.0, 1.0);
    Fill(cr, kOutline);
    Circle(cr, 27.5, 15.5, 0.9);
    Fill(cr, kRed);
}

void DrawHareLeaping(cairo_t* cr)
{
    Line(cr, 8.0, 20.0, 1.5, 27.0, kOutline, 3.6);
    Line(cr, 8.0, 20.0, 1.5, 27.0, Shaded(kFur, 0.85), 2.2);
    Line(cr, 21.0, 20.0, 28.0, 25.0, kOutline, 3.2);
    Line(cr, 21.0, 20.0, 28.0, 25.0, Shaded(kFur, 0.85), 1.8);
    Circle(cr, 4.0, 13.5, 2.5);
    FillOutlined(cr, kHighlight);
    cairo_save(cr);
    cairo_translate(cr, 14.5, 17.0);
    cairo_rotate(cr, -0.2);
    Ellipse(cr, 0.0, 0.0, 11.5, 5.0);
    FillOutlined(cr, kFur);
    cairo_restore(cr);
    for (const double y : {5.5, 8.5})
    {
        cairo_save(cr);
        cairo_translate(cr, 20.0, y);
        cairo_rotate(cr, -0.35);
        Ellipse(cr, 0.0, 0.0, 6.0, 1.6);
        FillOutlined(cr, kFur);
        cairo_restore(cr);
    }
    Circle(cr, 26.0, 11.5, 4.5);
    FillOutlined(cr, kFur);
    Circle(cr, 27.0, 10.5, 1.0);
    Fill(cr, kOutline);
}

constexpr void (*kScreenPropDrawings[kKitScreenPropPictureCount])(cairo_t*) = {
    &DrawGreenPathDot,    &DrawBluePathDot,    &DrawGoldPathDot,       &DrawRedPathDot,
    &DrawDestinationFlag, &DrawFittingBadge,   &DrawHitFlash,          &DrawDriftLog,
    &DrawDriftSplash,     &DrawReactionCall,   &DrawTraderStanding,    &DrawTraderHandsOnHips,
    &DrawTraderOffering,  &DrawTraderPointing, &DrawTraderArmsCrossed, &DrawTraderWaving,
    &DrawHareSitting,     &DrawHareLeaping};
} // namespace
} // namespace kit_painting

void DrawScreenPropPicture(cairo_t* cr, ScreenPropPicture picture)
{
    kit_painting::kScreenPropDrawings[static_cast<int32_t>(picture)](cr);
}

void DrawArcadePost(cairo_t* cr)
{
    using namespace kit_painting;
    const KitSheetArea area = kKitArcadePostArea;
    // Red and white bands of 16 rows, a red one across the post's middle row.
    for (int32_t band = 0; 16 * band - 8 < area.height; ++band)
    {
        cairo_rectangle(cr, 3.0, 16.0 * band - 8.0, 10.0, 16.0);
        Fill(cr, band % 2 == 0 ? kRed : kHighlight);
    }
    cairo_rectangle(cr, 3.0, 0.0, 10.0, area.height);
    Stroke(cr, kOutline, 1.6);
    Circle(cr, 8.0, 5.0, 4.5);
    FillOutlined(cr, kGold);
}

void DrawArcadeSplat(cairo_t* cr)
{
    using namespace kit_painting;
    const ColorRGBA32 blood = Shaded(kRed, 0.7);
    Ellipse(cr, 16.0, 5.0, 12.0, 2.6);
    FillOutlined(cr, blood);
    for (const auto& [x, y] :
         {std::pair{2.5, 5.5}, std::pair{29.5, 4.5}, std::pair{8.0, 2.0}, std::pair{24.0, 2.0}})
    {
        Circle(cr, x, y, 1.4);
        Fill(cr, blood);
    }
}

void DrawCrossingFerry(cairo_t* cr)
{
    using namespace kit_painting;
    const KitSheetArea area = kKitCrossingFerryArea;
    const double w = area.width;
    const double hull[][2] = {{1.0, 4.0}, {w - 1.0, 4.0}, {w - 8.0, 14.0}, {8.0, 14.0}};
    Polygon(cr, hull);
    FillOutlined(cr, kDarkWood);
    cairo_rectangle(cr, 2.0, 3.0, w - 4.0, 3.0);
    FillOutlined(cr, kWood);
    for (double x = 14.0; x < w - 10.0; x += 12.0)
        Line(cr, x, 7.5, x, 12.5, Shaded(kDarkWood, 0.7), 1.0);
}

void DrawFortuneWheel(cairo_t* cr, int32_t frame)
{
    using namespace kit_painting;
    constexpr double kMiddle = kKitWheelFrameSide / 2.0;
    constexpr double kRadius = kMiddle - 5.0;
    constexpr double kSegment = 2.0 * kPi / kKitFortuneWheelFrameCount;
    // Segment i's colour by the turn it gives: poor (0 to 2 and 15 to 17), lucky (6 to 11) or fair.
    const auto colour = [](int32_t segment)
    {
        if (segment <= 2 || segment >= 15)
            return kRed;
        if (segment >= 6 && segment <= 11)
            return kGreen;
        return kGold;
    };
    for (int32_t segment = 0; segment < kKitFortuneWheelFrameCount; ++segment)
    {
        // Segment i's middle lies straight up once the wheel has turned by i segments.
        const double middle = -kPi / 2.0 + (segment - frame) * kSegment;
        cairo_move_to(cr, kMiddle, kMiddle);
        cairo_arc(cr, kMiddle, kMiddle, kRadius, middle - kSegment / 2.0, middle + kSegment / 2.0);
        cairo_close_path(cr);
        SetColour(cr, colour(segment));
        cairo_fill_preserve(cr);
        Stroke(cr, kOutline, 0.8);
    }
    Circle(cr, kMiddle, kMiddle, kRadius);
    Stroke(cr, kDarkWood, 3.0);
    Circle(cr, kMiddle, kMiddle, 5.0);
    FillOutlined(cr, kCloth);
    const double pointer[][2] = {{kMiddle - 5.0, 0.5}, {kMiddle + 5.0, 0.5}, {kMiddle, 11.0}};
    Polygon(cr, pointer);
    FillOutlined(cr, kHighlight);
}
