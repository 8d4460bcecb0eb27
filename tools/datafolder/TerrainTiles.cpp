/*
 * Paints the ground and horizon tiles of the terrains with cairo. A terrain code picks a row of
 * kTerrainLooks, whose colours and two enum values steer the drawing: DrawGroundTile lays ground,
 * trail and standing things over one another, DrawHorizonTile paints ridges and silhouettes. Later
 * shapes cover earlier ones, so the order of the calls is part of the picture. Ridges, trail and
 * rails are shaped to meet their copies, since tiles are laid side by side.
 */
#include "tools/datafolder/TerrainTiles.h"

#include "tools/datafolder/KitPainting.h"
#include "tools/datafolder/KitSheetPictures.h"

#include <cmath>
#include <iterator>

namespace kit_painting
{
namespace
{
constexpr double kTileWidth = kKitTileWidth;
constexpr double kGroundHeight = kKitGroundTileHeight;
constexpr double kHorizonHeight = kKitHorizonTileHeight;

// What stands on a terrain's ground besides the trail.
enum class GroundThings : int32_t
{
    Tufts,
    TallGrass,
    Cacti,
    Mounds,
    Trees,
    Rocks,
    Pines,
    Stream,
    Reeds,
    Fence,
};

// What the horizon shows against the sky.
enum class FarLand : int32_t
{
    Rolling,
    Flat,
    Mesas,
    Peaks,
    TreeLine,
    Roofs,
};

// A terrain's look, by terrain code: its ground's colour, what stands on it, its horizon's colour, shape and
// height.
struct TerrainLook
{
    ColorRGBA32 ground;
    GroundThings things;
    ColorRGBA32 far;
    FarLand land;
    // Height above the tile's foot that the shapes are scaled from. Roofs are the exception: there
    // it sizes just the stone column, which rises 6 more.
    double farHeight;
};

constexpr ColorRGBA32 kSand(225, 195, 130, 255);
constexpr ColorRGBA32 kDryGrass(190, 175, 90, 255);
constexpr ColorRGBA32 kForestFloor(60, 110, 55, 255);
constexpr ColorRGBA32 kScree(150, 135, 120, 255);
constexpr ColorRGBA32 kSnow(235, 240, 250, 255);
constexpr ColorRGBA32 kMud(100, 110, 70, 255);
constexpr ColorRGBA32 kTrail(170, 130, 85, 255);
constexpr ColorRGBA32 kFarBlue(110, 130, 165, 255);
constexpr ColorRGBA32 kPine(40, 90, 60, 255);

// The terrain code is the index into this table, so a row's place is its meaning: moving one gives
// its look to another terrain. The assertion below catches a missing or extra row, not a swapped
// pair.
constexpr TerrainLook kTerrainLooks[] = {
    {kGrass, GroundThings::Tufts, Shaded(kGrass, 0.75), FarLand::Rolling, 10.0},
    {kDryGrass, GroundThings::TallGrass, Shaded(kDryGrass, 0.7), FarLand::Flat, 6.0},
    {kSand, GroundThings::Cacti, ColorRGBA32(200, 120, 80, 255), FarLand::Mesas, 18.0},
    {ColorRGBA32(150, 170, 90, 255), GroundThings::Mounds, Shaded(kGrass, 0.65), FarLand::Rolling, 22.0},
    {kForestFloor, GroundThings::Trees, kPine, FarLand::TreeLine, 20.0},
    {kScree, GroundThings::Rocks, kFarBlue, FarLand::Peaks, 30.0},
    {kSnow, GroundThings::Pines, ColorRGBA32(200, 210, 235, 255), FarLand::Peaks, 26.0},
    {kGrass, GroundThings::Stream, Shaded(kPine, 1.3), FarLand::TreeLine, 12.0},
    {kMud, GroundThings::Reeds, Shaded(kMud, 0.7), FarLand::TreeLine, 9.0},
    {Shaded(kGrass, 0.95), GroundThings::Fence, ColorRGBA32(150, 90, 70, 255), FarLand::Roofs, 20.0},
};
static_assert(std::size(kTerrainLooks) == kKitTerrainCount);

// Calls the drawing at x and at its copies a tile to either side, so that what crosses an edge continues
// on the other: the tiles join without a seam.
template <typename Drawing> void Wrapped(double x, const Drawing& drawing)
{
    // A shape centred at 5 with a radius of 20 loses 15 at the left edge; its copy one tile width
    // further right shows those 15 at the right edge. The drawing runs three times and must take
    // its position from its argument alone.
    for (const double shift : {-kTileWidth, 0.0, kTileWidth})
        drawing(x + shift);
}

// The trail the party travels along: a band of beaten earth with two wheel ruts and stones.
void DrawTrail(cairo_t* cr, double top)
{
    cairo_rectangle(cr, 0.0, top, kTileWidth, 18.0);
    Fill(cr, kTrail);
    // The edge and the ruts start 1 before the tile and end 1 after it, so that no line end shows
    // where two tiles meet.
    Line(cr, -1.0, top, kTileWidth + 1.0, top, Shaded(kTrail, 0.75), 1.0);
    for (const double y : {top + 5.0, top + 13.0})
        Line(cr, -1.0, y, kTileWidth + 1.0, y, Shaded(kTrail, 0.7), 1.6);
    // Pairs of x and the distance below the trail's top: with the top at 24 the first stone lies
    // at (14, 33).
    constexpr double kStones[][2] = {{14.0, 9.0}, {47.0, 2.5}, {80.0, 16.0}, {109.0, 9.0}};
    for (const auto& stone : kStones)
    {
        Ellipse(cr, stone[0], top + stone[1], 2.0, 1.2);
        Fill(cr, kStone);
    }
}

// The ground is the row of the trunk's foot. The trunk reaches 0.45 of the size up, and the crown,
// drawn over it, starts at 0.32, which hides the joint. The crown's top ends at 1.08 of the size,
// so a tree of 22 stands nearly 24 high.
void DrawTree(cairo_t* cr, double x, double ground, double size, ColorRGBA32 crown)
{
    cairo_rectangle(cr, x - size * 0.12, ground - size * 0.45, size * 0.24, size * 0.45);
    FillOutlined(cr, kDarkWood);
    Circle(cr, x, ground - size * 0.7, size * 0.38);
    FillOutlined(cr, crown);
}

// The size is the full height from ground to tip. For 20 the needles are 14 wide and begin 3 above
// the ground, on a trunk 3 high; the trunk stays 2 wide at any size.
void DrawPine(cairo_t* cr, double x, double ground, double size, ColorRGBA32 needles)
{
    const double pine[][2] = {
        {x, ground - size}, {x + size * 0.35, ground - size * 0.15}, {x - size * 0.35, ground - size * 0.15}};
    Polygon(cr, pine);
    FillOutlined(cr, needles);
    cairo_rectangle(cr, x - 1.0, ground - size * 0.15, 2.0, size * 0.15);
    Fill(cr, kDarkWood);
}

// The things of the ground above and below the trail, whose top is at the row.
void DrawGroundThings(cairo_t* cr, const TerrainLook& look, double trail)
{
    // Taken from the ground's own colour, so that tufts, blades and mounds suit whatever terrain
    // they are drawn on.
    const ColorRGBA32 dark = Shaded(look.ground, 0.7);
    const ColorRGBA32 light = Shaded(look.ground, 1.2);
    // Things above the trail mostly hang on its row, but those below it often use fixed rows of 50
    // to 56. These clear the trail while its top is at 24 and its foot at 42; a lower trail would
    // run into them.
    switch (look.things)
    {
    case GroundThings::Tufts:
        for (const double x : {6.0, 30.0, 52.0, 75.0, 97.0, 118.0})
            for (const double y : {10.0, 50.0})
            {
                // The lower row is shifted by 11, so its tufts stand between those above: the one
                // at 6 has its partner at 17.
                const double at = y == 50.0 ? x + 11.0 : x;
                Line(cr, at, y, at - 2.0, y - 4.0, dark, 1.2);
                Line(cr, at, y, at + 2.0, y - 4.0, dark, 1.2);
            }
        for (const double x : {22.0, 88.0})
        {
            Circle(cr, x, 56.0, 1.6);
            Fill(cr, kGold);
        }
        break;
    case GroundThings::TallGrass:
        for (double x = 2.0; x < kTileWidth; x += 5.0)
        {
            Line(cr, x, trail - 1.0, x + 1.5, trail - 9.0, dark, 1.2);
            Line(cr, x + 2.0, kGroundHeight, x + 3.0, kGroundHeight - 10.0, dark, 1.2);
        }
        for (const double x : {18.0, 61.0, 100.0})
        {
            Circle(cr, x, 52.0, 1.8);
            Fill(cr, kRed);
        }
        break;
    case GroundThings::Cacti:
        for (const double x : {20.0, 84.0})
        {
            RoundedBox(cr, x - 2.5, trail - 16.0, 5.0, 16.0, 2.5);
            FillOutlined(cr, kGrass);
            // The cactus's arm: a short bar from the trunk, then an upright at its outer end. Both
            // end at trail - 9 (-12 + 3 and -16 + 7), so they meet in an elbow.
            RoundedBox(cr, x + 2.0, trail - 12.0, 5.0, 3.0, 1.5);
            FillOutlined(cr, kGrass);
            RoundedBox(cr, x + 4.0, trail - 16.0, 3.0, 7.0, 1.5);
            FillOutlined(cr, kGrass);
        }
        for (const double x : {10.0, 50.0, 96.0})
        {
            cairo_move_to(cr, x, 52.0);
            // The control points lie 3 above the ends, which lifts the middle of the ripple by
            // 2.25.
            cairo_curve_to(cr, x + 6.0, 49.0, x + 12.0, 49.0, x + 18.0, 52.0);
            Stroke(cr, dark, 1.0);
        }
        break;
    case GroundThings::Mounds:
        for (const double x : {0.0, 64.0})
            Wrapped(x,
                    [&](double at)
                    {
                        Ellipse(cr, at + 32.0, trail - 6.0, 30.0, 7.0);
                        Fill(cr, light);
                    });
        break;
    case GroundThings::Trees:
        // The feet reach 1 into the trail, which is already painted, so that no strip of ground
        // shows between trunk and trail.
        for (const double x : {12.0, 44.0, 76.0, 108.0})
            DrawTree(cr, x, trail + 1.0, 22.0, Shaded(kGrass, 0.75));
        // The nearer trees have their feet 2 below the tile's lower edge, which cuts their trunks
        // off.
        for (const double x : {28.0, 92.0})
            DrawTree(cr, x, kGroundHeight + 2.0, 16.0, Shaded(kGrass, 0.65));
        break;
    case GroundThings::Rocks:
        for (const double x : {16.0, 58.0, 101.0})
        {
            const double rock[][2] = {
                {x - 9.0, trail}, {x - 5.0, trail - 9.0}, {x + 3.0, trail - 11.0}, {x + 9.0, trail}};
            Polygon(cr, rock);
            FillOutlined(cr, kStone);
        }
        for (const double x : {35.0, 80.0, 120.0})
        {
            Ellipse(cr, x, 54.0, 4.0, 2.5);
            FillOutlined(cr, Shaded(kStone, 0.9));
        }
        break;
    case GroundThings::Pines:
        for (const double x : {18.0, 70.0, 110.0})
            DrawPine(cr, x, trail + 1.0, 20.0, kPine);
        for (const double x : {40.0, 96.0})
        {
            Ellipse(cr, x, 54.0, 10.0, 2.5);
            Fill(cr, ColorRGBA32(190, 205, 235, 255));
        }
        break;
    case GroundThings::Stream:
        // Runs the full width at one height and so continues in the neighbouring tile: with the
        // trail at 24 it covers rows 46 to 60.
        cairo_rectangle(cr, 0.0, trail + 22.0, kTileWidth, 14.0);
        Fill(cr, kWater);
        for (const double x : {10.0, 42.0, 77.0, 104.0})
            Line(cr, x, trail + 28.0, x + 9.0, trail + 28.0, kHighlight, 1.0);
        for (const double x : {30.0, 90.0})
            DrawTree(cr, x, trail + 1.0, 18.0, Shaded(kGrass, 0.8));
        break;
    case GroundThings::Reeds:
        for (const double x : {0.0, 64.0})
            Wrapped(x,
                    [&](double at)
                    {
                        Ellipse(cr, at + 30.0, 54.0, 20.0, 5.0);
                        Fill(cr, Shaded(kWater, 0.55));
                    });
        for (double x = 4.0; x < kTileWidth; x += 9.0)
        {
            // The stem leans 1 to the right over its height of 11, and the head is centred on its
            // upper end.
            Line(cr, x, trail, x + 1.0, trail - 11.0, Shaded(kGrass, 0.7), 1.2);
            Ellipse(cr, x + 1.0, trail - 11.0, 1.0, 2.5);
            Fill(cr, kDarkWood);
        }
        break;
    case GroundThings::Fence:
        // The rails come first, so that the posts cover them where they cross.
        Line(cr, -1.0, trail - 9.0, kTileWidth + 1.0, trail - 9.0, kWood, 1.6);
        Line(cr, -1.0, trail - 4.0, kTileWidth + 1.0, trail - 4.0, kWood, 1.6);
        // The spacing carries over to the next tile when the width is a multiple of 16: on one 128
        // wide the last post stands at 116, and the neighbour's first follows 16 further on.
        for (double x = 4.0; x < kTileWidth; x += 16.0)
        {
            cairo_rectangle(cr, x - 1.5, trail - 13.0, 3.0, 13.0);
            FillOutlined(cr, kCloth);
        }
        break;
    }
}

// A ridge against the sky: a band of the colour whose top rises the height above the tile's foot and waves
// with whole periods across the tile, so that it joins its copies.
void FarRidge(cairo_t* cr, ColorRGBA32 colour, double height, int32_t waves, double phase, bool peaked)
{
    // The outline starts at the lower left corner, follows the crest in steps of 1 and closes
    // along the foot. Only the band is filled; the sky above is left as it was.
    cairo_move_to(cr, 0.0, kHorizonHeight);
    for (double x = 0.0; x <= kTileWidth; x += 1.0)
    {
        // Counted in periods, not radians, phase included. The number of waves is whole, so both
        // edges of the tile fall on the same point of a period and have the same height.
        const double along = x * waves / kTileWidth + phase;
        // Both shapes give 0 to 1. The peaked one is a triangle wave, 0 at whole periods and 1
        // halfway between; floor keeps the fraction right for negative values as well.
        const double rise = peaked ? 1.0 - std::fabs(2.0 * (along - std::floor(along)) - 1.0)
                                   : 0.5 + 0.5 * std::sin(2.0 * kPi * along);
        // The crest never sinks below 0.45 of the height: a ridge of 30 moves between 13.5 and 30.
        cairo_line_to(cr, x, kHorizonHeight - height * (0.45 + 0.55 * rise));
    }
    cairo_line_to(cr, kTileWidth, kHorizonHeight);
    cairo_close_path(cr);
    Fill(cr, colour);
}

void DrawFarLand(cairo_t* cr, const TerrainLook& look)
{
    const double foot = kHorizonHeight;
    switch (look.land)
    {
    case FarLand::Rolling:
        // The paler ridge is the farther one and comes first; the nearer, at 0.7 of the height and
        // with another number of waves, leaves its tops showing.
        FarRidge(cr, Shaded(look.far, 1.25), look.farHeight, 2, 0.3, false);
        FarRidge(cr, look.far, look.farHeight * 0.7, 3, 0.0, false);
        break;
    case FarLand::Flat:
        FarRidge(cr, look.far, look.farHeight, 4, 0.0, false);
        for (const double x : {30.0, 95.0})
            DrawTree(cr, x, foot - look.farHeight * 0.6, 10.0, Shaded(look.far, 0.8));
        break;
    case FarLand::Mesas:
        FarRidge(cr, Shaded(look.far, 1.15), 6.0, 4, 0.0, false);
        for (const double x : {10.0, 70.0})
        {
            // A mesa is 36 wide at the foot and 24 at its flat top, and stands well above the
            // ridge behind it, whose height is fixed at 6.
            const double mesa[][2] = {{x, foot},
                                      {x + 6.0, foot - look.farHeight},
                                      {x + 30.0, foot - look.farHeight},
                                      {x + 36.0, foot}};
            Polygon(cr, mesa);
            Fill(cr, look.far);
        }
        break;
    case FarLand::Peaks:
    {
        FarRidge(cr, Shaded(look.far, 1.2), look.farHeight * 0.8, 3, 0.5, true);
        FarRidge(cr, look.far, look.farHeight, 2, 0.0, true);
        // The caps belong on the front ridge's two summits, a quarter and three quarters across,
        // which is 32 and 96 on a tile 128 wide. Changing that ridge's waves or phase moves the
        // summits away from the caps.
        for (const double x : {32.0, 96.0})
        {
            const double top = foot - look.farHeight;
            // For a height of 30 the cap's sides drop 14.4 over 7, while the ridge falls about 3.6
            // over the same distance on a tile 128 wide. The cap therefore stays inside the
            // mountain's outline.
            const double cap[][2] = {{x, top},
                                     {x + 7.0, top + 7.0 * look.farHeight / 32.0 * 2.2},
                                     {x - 7.0, top + 7.0 * look.farHeight / 32.0 * 2.2}};
            Polygon(cr, cap);
            Fill(cr, kHighlight);
        }
        break;
    }
    case FarLand::TreeLine:
        FarRidge(cr, look.far, look.farHeight * 0.5, 4, 0.0, false);
        for (double x = 3.0; x < kTileWidth; x += 8.0)
        {
            // The sine of x, in radians, serves as a fixed irregularity: heights vary from 0.4 to
            // 1.0 of farHeight and come out the same at every drawing. At x = 3 with 20 it gives
            // 14.8.
            const double height = look.farHeight * (0.7 + 0.3 * std::sin(x));
            // The trees are 9 wide at a spacing of 8, so they overlap. Their feet hang 2 above the
            // tile's foot, behind which the ridge closes the gap: its lowest crest is 0.225 of
            // farHeight, 2.025 for the smallest, 9.
            const double tree[][2] = {{x, foot - height}, {x + 4.5, foot - 2.0}, {x - 4.5, foot - 2.0}};
            Polygon(cr, tree);
            Fill(cr, look.far);
        }
        break;
    case FarLand::Roofs:
        FarRidge(cr, Shaded(kGrass, 0.75), 6.0, 4, 0.0, false);
        for (const double x : {8.0, 36.0, 72.0, 100.0})
        {
            cairo_rectangle(cr, x, foot - 12.0, 18.0, 12.0);
            Fill(cr, kCloth);
            // The roof overhangs the 18 wide wall by 2 on either side, with its tip over the
            // middle at x + 9.
            const double roof[][2] = {
                {x - 2.0, foot - 12.0}, {x + 9.0, foot - 19.0}, {x + 20.0, foot - 12.0}};
            Polygon(cr, roof);
            Fill(cr, look.far);
            cairo_rectangle(cr, x + 7.0, foot - 7.0, 4.0, 7.0);
            Fill(cr, kDarkWood);
        }
        // Fits the gap between the second roof, which ends at 56, and the third, which begins at
        // 70.
        cairo_rectangle(cr, 60.0, foot - look.farHeight - 6.0, 6.0, look.farHeight + 6.0);
        Fill(cr, kStone);
        break;
    }
}
} // namespace
} // namespace kit_painting

// The code must lie from 0 to kKitTerrainCount - 1, as it indexes the table directly. The ground
// fills the whole tile first; the trail comes before the things, because several of them stand
// over its upper edge.
void DrawGroundTile(cairo_t* cr, int32_t code)
{
    const kit_painting::TerrainLook& look = kit_painting::kTerrainLooks[code];
    constexpr double kTrailTop = 24.0;
    cairo_rectangle(cr, 0.0, 0.0, kit_painting::kTileWidth, kit_painting::kGroundHeight);
    kit_painting::Fill(cr, look.ground);
    // Centred on 0.5 with a width of 1, the line covers exactly the tile's top row.
    kit_painting::Line(cr, -1.0, 0.5, kit_painting::kTileWidth + 1.0, 0.5,
                       kit_painting::Shaded(look.ground, 1.15), 1.0);
    kit_painting::DrawTrail(cr, kTrailTop);
    kit_painting::DrawGroundThings(cr, look, kTrailTop);
}

// The code has the same range as for the ground tile. No background is painted, so whatever the
// surface held remains as the sky.
void DrawHorizonTile(cairo_t* cr, int32_t code)
{
    kit_painting::DrawFarLand(cr, kit_painting::kTerrainLooks[code]);
}
