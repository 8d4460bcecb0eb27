/*
 * Paints an achievement medal with cairo: a tinted disc with a gold rim and a thin outline, then a
 * symbol on top. The key chooses both, the tint by its remainder modulo four and the symbol by its
 * place in a function table. The symbol painters get nothing but the context and draw at fixed
 * coordinates around the centre (16, 16), so any scaling or placing must already be set on it.
 * Within a symbol, shapes are painted back to front, so the order of calls decides what stays
 * visible.
 */
#include "tools/datafolder/AchievementIcons.h"

#include "tools/datafolder/KitPainting.h"
#include "tools/datafolder/KitSheetPictures.h"

#include <iterator>

namespace kit_painting
{
namespace
{
// The medals' four tints, by key modulo four.
constexpr ColorRGBA32 kMedalTints[] = {Shaded(kRed, 0.7), Shaded(kGreen, 0.6), Shaded(kBlue, 0.7), kDarkWood};

void TrailBlazerSymbol(cairo_t* cr)
{
    Line(cr, 10.0, 7.0, 10.0, 25.0, kCloth, 2.0);
    // The pole is 2 wide around x 10, so its right edge is at 11, where the flag begins.
    const double flag[][2] = {{11.0, 7.5}, {23.0, 10.5}, {11.0, 14.5}};
    Polygon(cr, flag);
    FillOutlined(cr, kGold);
}

void LongHaulSymbol(cairo_t* cr)
{
    const double road[][2] = {{13.5, 8.0}, {18.5, 8.0}, {25.0, 25.0}, {7.0, 25.0}};
    Polygon(cr, road);
    FillOutlined(cr, kWood);
    for (const double y : {10.0, 15.0, 20.5})
        Line(cr, 16.0, y, 16.0, y + 2.5, kGold, 1.4);
}

void FirstStopSymbol(cairo_t* cr)
{
    cairo_rectangle(cr, 9.5, 15.0, 13.0, 10.0);
    FillOutlined(cr, kCloth);
    // The roof's base at y 16 lies one unit below the top of the walls at 15, so no gap shows
    // between them.
    const double roof[][2] = {{7.0, 16.0}, {16.0, 7.0}, {25.0, 16.0}};
    Polygon(cr, roof);
    FillOutlined(cr, kRed);
    cairo_rectangle(cr, 14.0, 19.0, 4.0, 6.0);
    FillOutlined(cr, kDarkWood);
}

void RiverCrossedSymbol(cairo_t* cr)
{
    for (const double y : {11.0, 16.0, 21.0})
    {
        cairo_move_to(cr, 7.0, y);
        // The handles at (13, y - 3) and (19, y + 3) lie on one line through (16, y), so the two
        // halves join without a corner. A handle offset of 3 makes each half swing 0.75 * 3 = 2.25
        // from its middle line.
        cairo_curve_to(cr, 10.0, y - 3.0, 13.0, y - 3.0, 16.0, y);
        cairo_curve_to(cr, 19.0, y + 3.0, 22.0, y + 3.0, 25.0, y);
        Stroke(cr, kWater, 2.2);
    }
}

void SparePartsSymbol(cairo_t* cr)
{
    Circle(cr, 16.0, 16.0, 9.0);
    Stroke(cr, kWood, 2.6);
    // Each pass draws a whole diameter, so four passes at 0, 45, 90 and 135 degrees give eight
    // spokes. Their ends at radius 8 fall inside the rim's band, which spans 7.7 to 10.3.
    for (int32_t spoke = 0; spoke < 4; ++spoke)
    {
        const double angle = spoke * kPi / 4.0;
        Line(cr, 16.0 - 8.0 * std::cos(angle), 16.0 - 8.0 * std::sin(angle), 16.0 + 8.0 * std::cos(angle),
             16.0 + 8.0 * std::sin(angle), kWood, 1.4);
    }
    Circle(cr, 16.0, 16.0, 2.5);
    FillOutlined(cr, kGold);
}

void FullPartySymbol(cairo_t* cr)
{
    // The middle figure comes last so that it stands in front of the outer two, which sit lower:
    // their heads are at y 17, its head at 14.
    for (const double x : {9.5, 22.5, 16.0})
    {
        const double y = x == 16.0 ? 0.0 : 3.0;
        Ellipse(cr, x, 23.0 + y * 0.3, 4.5, 4.0);
        FillOutlined(cr, kCloth);
        Circle(cr, x, 14.0 + y, 3.2);
        FillOutlined(cr, kSkin);
    }
}

void SafeArrivalSymbol(cairo_t* cr)
{
    cairo_move_to(cr, 9.0, 8.0);
    cairo_line_to(cr, 23.0, 8.0);
    cairo_curve_to(cr, 23.0, 18.0, 19.0, 22.0, 16.0, 25.0);
    cairo_curve_to(cr, 13.0, 22.0, 9.0, 18.0, 9.0, 8.0);
    cairo_close_path(cr);
    FillOutlined(cr, kCloth);
    cairo_move_to(cr, 12.0, 15.0);
    cairo_line_to(cr, 15.0, 18.5);
    cairo_line_to(cr, 20.5, 11.5);
    Stroke(cr, kGreen, 2.2);
}

void NightOwlSymbol(cairo_t* cr)
{
    Circle(cr, 14.0, 16.0, 8.0);
    // Starts a separate sub-path, since cairo would otherwise join an existing current point to
    // the start of the arc with a line.
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 18.0, 13.0, 7.0, 2.0 * kPi, 0.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Fill(cr, kGold);
    // The fill rule is state of the context and would carry over to later fills, so it goes back
    // to winding before the star.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Star(cr, 22.5, 19.5, 3.5);
    Fill(cr, kHighlight);
}

// Strokes the same tick twice, 5 wide and then 3 wide, which leaves one unit of the outline colour
// showing on each side of the gold.
void WellChosenSymbol(cairo_t* cr)
{
    cairo_move_to(cr, 8.5, 16.0);
    cairo_line_to(cr, 14.0, 22.0);
    cairo_line_to(cr, 24.0, 9.0);
    Stroke(cr, kOutline, 5.0);
    cairo_move_to(cr, 8.5, 16.0);
    cairo_line_to(cr, 14.0, 22.0);
    cairo_line_to(cr, 24.0, 9.0);
    Stroke(cr, kGold, 3.0);
}

// Only builds the closed path and leaves the painting to the caller. The halves mirror each other
// about x 16, so a handle moved on one side needs its twin moved too: 4 pairs with 28, and 7 with
// 25.
void HeartPath(cairo_t* cr)
{
    cairo_move_to(cr, 16.0, 25.0);
    cairo_curve_to(cr, 4.0, 17.0, 7.0, 6.0, 16.0, 11.0);
    cairo_curve_to(cr, 25.0, 6.0, 28.0, 17.0, 16.0, 25.0);
    cairo_close_path(cr);
}

void SurvivorSymbol(cairo_t* cr)
{
    HeartPath(cr);
    FillOutlined(cr, kRed);
}

void TraderSymbol(cairo_t* cr)
{
    Line(cr, 16.0, 7.0, 16.0, 24.0, kCloth, 1.8);
    Line(cr, 8.0, 10.0, 24.0, 10.0, kCloth, 1.8);
    Line(cr, 11.0, 25.0, 21.0, 25.0, kCloth, 2.2);
    for (const double x : {9.0, 23.0})
    {
        cairo_move_to(cr, x - 4.5, 16.0);
        cairo_line_to(cr, x + 4.5, 16.0);
        cairo_arc_negative(cr, x, 16.0, 4.5, 0.0, kPi);
        FillOutlined(cr, kGold);
        Line(cr, x, 10.0, x - 4.0, 16.0, kCloth, 0.8);
        Line(cr, x, 10.0, x + 4.0, 16.0, kCloth, 0.8);
    }
}

void HunterSymbol(cairo_t* cr)
{
    Line(cr, 8.0, 24.0, 23.0, 9.0, kCloth, 2.0);
    // The shaft ends at (23, 9), inside this triangle, so the head painted over it hides the blunt
    // end.
    const double head[][2] = {{25.0, 7.0}, {23.5, 14.0}, {18.0, 8.5}};
    Polygon(cr, head);
    FillOutlined(cr, kStone);
    Line(cr, 8.0, 24.0, 8.0, 19.0, kRed, 1.6);
    Line(cr, 8.0, 24.0, 13.0, 24.0, kRed, 1.6);
}

void ProviderSymbol(cairo_t* cr)
{
    Ellipse(cr, 16.0, 17.0, 10.0, 6.5);
    FillOutlined(cr, Shaded(kGold, 0.8));
    for (const double x : {11.0, 16.0, 21.0})
        Line(cr, x - 1.5, 14.0, x + 1.5, 19.0, kDarkWood, 1.2);
}

void StorytellerSymbol(cairo_t* cr)
{
    RoundedBox(cr, 6.5, 8.0, 19.0, 12.0, 4.0);
    // The tail is left open: cairo fills an open sub-path as if it were closed, but a stroke
    // follows only the segments drawn. Its ends at y 19 and 19.5 lie inside the box, whose bottom
    // is at 20.
    cairo_move_to(cr, 11.0, 19.0);
    cairo_line_to(cr, 9.0, 25.0);
    cairo_line_to(cr, 16.0, 19.5);
    FillOutlined(cr, kCloth);
    for (const double x : {11.5, 16.0, 20.5})
    {
        Circle(cr, x, 14.0, 1.4);
        Fill(cr, kOutline);
    }
}

void HardLessonSymbol(cairo_t* cr)
{
    const double bolt[][2] = {{18.0, 6.0},  {10.0, 17.5}, {15.5, 17.5},
                              {13.0, 26.0}, {22.5, 13.5}, {17.0, 13.5}};
    Polygon(cr, bolt);
    FillOutlined(cr, kGold);
}

void MenderSymbol(cairo_t* cr)
{
    Line(cr, 10.0, 25.0, 19.5, 13.0, kWood, 3.0);
    cairo_save(cr);
    cairo_translate(cr, 20.0, 11.0);
    cairo_rotate(cr, 0.9);
    cairo_rectangle(cr, -7.0, -3.0, 14.0, 6.0);
    // The current path is not part of what cairo saves and restores, so the rectangle keeps its
    // turned place while the translation and rotation end here.
    cairo_restore(cr);
    FillOutlined(cr, kStone);
}

void PathfinderSymbol(cairo_t* cr)
{
    Circle(cr, 16.0, 16.0, 9.5);
    FillOutlined(cr, kCloth);
    const double north[][2] = {{16.0, 7.5}, {19.0, 16.0}, {13.0, 16.0}};
    Polygon(cr, north);
    Fill(cr, kRed);
    const double south[][2] = {{16.0, 24.5}, {19.0, 16.0}, {13.0, 16.0}};
    Polygon(cr, south);
    Fill(cr, kOutline);
}

void WealthySymbol(cairo_t* cr)
{
    // Runs from the bottom coin up, so each coin covers part of the one below; the step of 4 is
    // less than a coin's height of 6.
    for (const double y : {23.0, 19.0, 15.0, 11.0})
    {
        Ellipse(cr, 16.0, y, 8.0, 3.0);
        FillOutlined(cr, kGold);
    }
}

void JourneysEndSymbol(cairo_t* cr)
{
    Line(cr, 9.0, 7.0, 9.0, 25.0, kCloth, 2.0);
    cairo_rectangle(cr, 10.0, 7.5, 14.0, 10.0);
    FillOutlined(cr, kHighlight);
    for (int32_t column = 0; column < 4; ++column)
        for (int32_t row = 0; row < 3; ++row)
            if ((column + row) % 2 == 0)
            {
                cairo_rectangle(cr, 10.0 + 3.5 * column, 7.5 + 3.33 * row, 3.5, 3.33);
                Fill(cr, kOutline);
            }
}

void ExplorerSymbol(cairo_t* cr)
{
    const double peaks[][2] = {{5.0, 24.0}, {13.0, 10.0}, {17.0, 16.0}, {20.0, 12.0}, {27.0, 24.0}};
    Polygon(cr, peaks);
    FillOutlined(cr, kStone);
    // The cap follows the left peak's slopes: at y 14 they are at about x 10.7 and 15.7, so its
    // base stays within the rock.
    const double snow[][2] = {{10.7, 14.0}, {13.0, 10.0}, {15.3, 14.0}};
    Polygon(cr, snow);
    Fill(cr, kHighlight);
}

void LuckySymbol(cairo_t* cr)
{
    Line(cr, 16.0, 16.0, 20.0, 26.0, kGrass, 1.8);
    for (int32_t leaf = 0; leaf < 4; ++leaf)
    {
        // The leaves sit on the diagonals, the first at about (19.2, 18.2). Neighbouring centres
        // are about 6.4 apart, less than two radii of 4, so the leaves overlap and leave no gaps
        // between neighbours.
        const double angle = kPi / 4.0 + leaf * kPi / 2.0;
        Circle(cr, 16.0 + 4.5 * std::cos(angle), 15.0 + 4.5 * std::sin(angle), 4.0);
        FillOutlined(cr, kGrass);
    }
}

void SelfReliantSymbol(cairo_t* cr)
{
    Line(cr, 8.0, 25.0, 24.0, 21.0, kWood, 2.5);
    Line(cr, 8.0, 21.0, 24.0, 25.0, kWood, 2.5);
    cairo_move_to(cr, 16.0, 6.0);
    cairo_curve_to(cr, 24.0, 13.0, 22.0, 22.0, 16.0, 22.0);
    cairo_curve_to(cr, 10.0, 22.0, 8.0, 15.0, 16.0, 6.0);
    FillOutlined(cr, Shaded(kRed, 1.1));
    Ellipse(cr, 16.0, 18.0, 3.0, 3.5);
    Fill(cr, kGold);
}

void EmptyShelvesSymbol(cairo_t* cr)
{
    cairo_rectangle(cr, 7.5, 8.0, 17.0, 17.0);
    FillOutlined(cr, kWood);
    cairo_rectangle(cr, 10.0, 10.5, 12.0, 12.0);
    Fill(cr, kOutline);
    Line(cr, 8.0, 16.5, 24.0, 16.5, kWood, 2.0);
}

void SteadfastSymbol(cairo_t* cr)
{
    Circle(cr, 16.0, 8.5, 2.2);
    Stroke(cr, kCloth, 1.6);
    Line(cr, 16.0, 10.5, 16.0, 24.0, kCloth, 2.2);
    Line(cr, 11.0, 13.5, 21.0, 13.5, kCloth, 1.8);
    cairo_new_sub_path(cr);
    // The angle falls from 0.9 to 0.1 pi through half pi, which points down as y grows downwards,
    // so the arc's lowest point is (16, 24.5).
    cairo_arc_negative(cr, 16.0, 16.0, 8.5, kPi * 0.9, kPi * 0.1);
    Stroke(cr, kCloth, 2.2);
}

void EndlessSymbol(cairo_t* cr)
{
    // One unbroken line makes both loops. The handles before and after each pass through (16, 16)
    // lie on a straight line, which keeps the crossing smooth.
    cairo_move_to(cr, 16.0, 16.0);
    cairo_curve_to(cr, 20.0, 9.0, 27.0, 10.0, 27.0, 16.0);
    cairo_curve_to(cr, 27.0, 22.0, 20.0, 23.0, 16.0, 16.0);
    cairo_curve_to(cr, 12.0, 9.0, 5.0, 10.0, 5.0, 16.0);
    cairo_curve_to(cr, 5.0, 22.0, 12.0, 23.0, 16.0, 16.0);
    Stroke(cr, kGold, 2.6);
}

void ChroniclerSymbol(cairo_t* cr)
{
    // The sign mirrors every x offset about the spine at 16, so the outer edges land at 6 and 26.
    for (const double side : {-1.0, 1.0})
    {
        cairo_move_to(cr, 16.0, 11.0);
        cairo_curve_to(cr, 16.0 + side * 4.0, 8.0, 16.0 + side * 8.0, 8.5, 16.0 + side * 10.0, 9.5);
        cairo_line_to(cr, 16.0 + side * 10.0, 23.0);
        cairo_curve_to(cr, 16.0 + side * 8.0, 22.0, 16.0 + side * 4.0, 22.0, 16.0, 24.5);
        cairo_close_path(cr);
        FillOutlined(cr, kCloth);
        for (const double y : {13.5, 16.5, 19.5})
            Line(cr, 16.0 + side * 3.0, y, 16.0 + side * 8.0, y - 0.5, kStone, 0.8);
    }
}

void VeteranSymbol(cairo_t* cr)
{
    for (const double y : {9.0, 14.5, 20.0})
    {
        cairo_move_to(cr, 8.0, y);
        cairo_line_to(cr, 16.0, y + 5.0);
        cairo_line_to(cr, 24.0, y);
        Stroke(cr, kGold, 2.6);
    }
}

void LegendSymbol(cairo_t* cr)
{
    const double crown[][2] = {{7.0, 22.0},  {7.0, 11.0},  {11.5, 16.0}, {16.0, 8.0},
                               {20.5, 16.0}, {25.0, 11.0}, {25.0, 22.0}};
    Polygon(cr, crown);
    FillOutlined(cr, kGold);
    for (const double x : {12.0, 16.0, 20.0})
    {
        Circle(cr, x, 19.0, 1.3);
        Fill(cr, kRed);
    }
}

// The symbols by key, in the order of the achievements' names.
constexpr void (*kAchievementSymbols[])(cairo_t*) = {
    &TrailBlazerSymbol, &LongHaulSymbol,    &FirstStopSymbol,    &RiverCrossedSymbol, &SparePartsSymbol,
    &FullPartySymbol,   &SafeArrivalSymbol, &NightOwlSymbol,     &WellChosenSymbol,   &SurvivorSymbol,
    &TraderSymbol,      &HunterSymbol,      &ProviderSymbol,     &StorytellerSymbol,  &HardLessonSymbol,
    &MenderSymbol,      &PathfinderSymbol,  &WealthySymbol,      &JourneysEndSymbol,  &ExplorerSymbol,
    &LuckySymbol,       &SelfReliantSymbol, &EmptyShelvesSymbol, &SteadfastSymbol,    &EndlessSymbol,
    &ChroniclerSymbol,  &VeteranSymbol,     &LegendSymbol};
// A missing or extra symbol stops the build, but a swapped pair does not: it would only give two
// achievements each other's picture.
static_assert(std::size(kAchievementSymbols) == kKitAchievementIconCount);
} // namespace
} // namespace kit_painting

// The key indexes the symbol table directly, so it must be from 0 to one less than the icon count.
// Key 5, for example, takes tint 1, the green, and the full party symbol.
void DrawAchievementIcon(cairo_t* cr, int32_t key)
{
    using kit_painting::kOutline;
    kit_painting::Circle(cr, 16.0, 16.0, 14.5);
    kit_painting::SetColour(cr, kit_painting::kMedalTints[key % 4]);
    // Keeps the circle as the current path, so the gold stroke runs along the same edge, covering
    // radii 13.5 to 15.5. The outline then reaches 15.9, just inside a 32-unit square.
    cairo_fill_preserve(cr);
    kit_painting::Stroke(cr, kit_painting::kGold, 2.0);
    kit_painting::Circle(cr, 16.0, 16.0, 15.5);
    kit_painting::Stroke(cr, kOutline, 0.8);
    kit_painting::kAchievementSymbols[key](cr);
}
