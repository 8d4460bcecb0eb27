/*
 * Paints one species' picture with cairo, either a chest or a fish built from a table row.
 * DrawFishPicture chooses by the species number, which is also the row's index in kFishLooks, so
 * the rows' order matters to callers. DrawSpecies has no branch per species: the row's colours,
 * half sizes, marks and flags place the parts around the point (16, 16). Later shapes cover
 * earlier ones, so the order of the drawing steps decides what shows.
 */
#include "tools/datafolder/FishPictures.h"

#include "tools/datafolder/KitPainting.h"
#include "tools/datafolder/KitSheetPictures.h"

#include <iterator>

namespace kit_painting
{
namespace
{
enum class FishMarks : int32_t
{
    Plain,
    Bars,
    Spots,
    Stripe,
};

// A species' look: its back and belly colours, its body's half length and half height, its marks, whether it
// has barbels (the catfish) and a long snout (the pike and the gar).
struct FishLook
{
    ColorRGBA32 back;
    ColorRGBA32 belly;
    double halfLength;
    double halfHeight;
    FishMarks marks;
    bool barbels;
    bool snout;
};

constexpr ColorRGBA32 kSilver(190, 200, 210, 255);
constexpr ColorRGBA32 kOlive(110, 130, 60, 255);
constexpr ColorRGBA32 kBronze(160, 120, 60, 255);
constexpr ColorRGBA32 kPale(235, 230, 200, 255);
constexpr ColorRGBA32 kSteel(90, 110, 140, 255);
constexpr ColorRGBA32 kPink(230, 120, 140, 255);

constexpr FishLook kFishLooks[] = {
    {kSilver, kPale, 8.0, 3.5, FishMarks::Stripe, false, false},            // Minnow
    {kSteel, kGold, 9.5, 7.0, FishMarks::Bars, false, false},               // Bluegill
    {kGold, kPale, 10.0, 5.0, FishMarks::Bars, false, false},               // Perch
    {kGold, Shaded(kRed, 1.1), 9.0, 7.5, FishMarks::Spots, false, false},   // Sunfish
    {kSilver, kPale, 10.0, 6.5, FishMarks::Spots, false, false},            // Crappie
    {kSilver, kHighlight, 9.5, 3.5, FishMarks::Plain, false, false},        // Shiner
    {kBronze, kPale, 10.0, 6.5, FishMarks::Spots, false, false},            // Rock Bass
    {kGold, kPale, 11.0, 4.5, FishMarks::Plain, true, false},               // Yellow Bullhead
    {kOlive, Shaded(kRed, 1.1), 11.5, 4.5, FishMarks::Spots, false, false}, // Brook Trout
    {kSilver, kPink, 11.5, 4.5, FishMarks::Stripe, false, false},           // Rainbow Trout
    {kBronze, kPale, 11.5, 5.5, FishMarks::Bars, false, false},             // Smallmouth Bass
    {kWood, kWood, 0.0, 0.0, FishMarks::Plain, false, false},               // Strongbox
    {kOlive, kPale, 12.0, 4.5, FishMarks::Plain, false, false},             // Walleye
    {kStone, kPale, 12.0, 4.5, FishMarks::Spots, true, false},              // Channel Catfish
    {kGrass, kPale, 12.0, 6.0, FishMarks::Stripe, false, false},            // Largemouth Bass
    {kGrass, kPale, 12.5, 3.5, FishMarks::Spots, false, true},              // Northern Pike
    {kGold, Shaded(kGold, 0.8), 12.0, 6.5, FishMarks::Plain, true, false},  // Carp
    {kStone, kPale, 13.0, 3.5, FishMarks::Stripe, true, true},              // Sturgeon
    {kOlive, kPale, 13.0, 4.0, FishMarks::Bars, false, true},               // Muskellunge
    {kOlive, kPale, 13.0, 2.8, FishMarks::Spots, false, true},              // Gar
    {kSteel, kPale, 13.0, 5.0, FishMarks::Plain, true, false},              // Blue Catfish
};
// Catches a row added or dropped without the picture count, but not two rows swapped.
static_assert(std::size(kFishLooks) == kKitFishPictureCount);
// The index of the row with zero sizes, which only fills its slot so that the rows after it keep
// their numbers.
constexpr int32_t kStrongbox = 11;

// The sunken strongbox: an iron-bound chest with a lock, weed hanging off it.
void DrawStrongbox(cairo_t* cr)
{
    cairo_rectangle(cr, 4.0, 11.0, 24.0, 15.0);
    FillOutlined(cr, kWood);
    cairo_move_to(cr, 4.0, 11.0);
    // The curve rises three quarters of the way to its control points, so the lid peaks at 11 - 7
    // * 0.75 = 5.75.
    cairo_curve_to(cr, 4.0, 4.0, 28.0, 4.0, 28.0, 11.0);
    cairo_close_path(cr);
    FillOutlined(cr, kDarkWood);
    for (const double x : {8.0, 24.0})
        Line(cr, x, 6.0, x, 26.0, kStone, 2.0);
    cairo_rectangle(cr, 14.0, 12.0, 4.0, 5.0);
    FillOutlined(cr, kGold);
    Line(cr, 6.0, 26.0, 5.0, 30.0, kGrass, 1.4);
    Line(cr, 21.0, 26.0, 22.0, 30.5, kGrass, 1.4);
}

void DrawSpecies(cairo_t* cr, const FishLook& look)
{
    // Where the head begins, not the nose: a half length of 10 gives head 21.5, while the body
    // ends at 26.
    const double head = 16.0 + look.halfLength * 0.55;
    // The table's largest half length, 13, gives tail 3 and puts the fin's tips at x = 0, the
    // cell's edge.
    const double tail = 16.0 - look.halfLength;
    // The tail fin, forked, and the back fin.
    const double fin[][2] = {{tail + 2.0, 16.0},
                             {tail - 3.0, 16.0 - look.halfHeight - 1.0},
                             {tail - 1.0, 16.0},
                             {tail - 3.0, 16.0 + look.halfHeight + 1.0}};
    Polygon(cr, fin);
    FillOutlined(cr, look.back);
    const double backFin[][2] = {{12.0, 16.0 - look.halfHeight + 1.0},
                                 {15.0, 16.0 - look.halfHeight - 3.0},
                                 {20.0, 16.0 - look.halfHeight + 0.5}};
    Polygon(cr, backFin);
    FillOutlined(cr, Shaded(look.back, 0.8));
    if (look.snout)
    {
        // Starts inside the body, which is painted afterwards and hides the joint; the tip at 30.5
        // passes the longest body's end at 29.
        const double snout[][2] = {{head, 14.5}, {30.5, 15.5}, {30.5, 16.5}, {head, 17.5}};
        Polygon(cr, snout);
        FillOutlined(cr, look.back);
    }
    // The body, its belly below the middle.
    Ellipse(cr, 16.0, 16.0, look.halfLength, look.halfHeight);
    SetColour(cr, look.back);
    // Keeps the ellipse as the current path for the clip, which holds the belly and marks inside
    // the body.
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // The shift of 0.35 and the height of 0.65 add up to 1, so the belly touches the body's lowest
    // point: a half height of 7 spans 13.9 to 23.
    Ellipse(cr, 16.0, 16.0 + look.halfHeight * 0.35, look.halfLength * 0.95, look.halfHeight * 0.65);
    Fill(cr, look.belly);
    const ColorRGBA32 mark = Shaded(look.back, 0.55);
    switch (look.marks)
    {
    case FishMarks::Bars:
        // Stops short of the head to leave the face clear: a half length of 9.5 gives bars at
        // 11.25, 14.75 and 18.25.
        for (double x = 16.0 - look.halfLength * 0.5; x < head - 1.0; x += 3.5)
            Line(cr, x, 16.0 - look.halfHeight, x - 1.0, 16.0 + look.halfHeight * 0.5, mark, 1.4);
        break;
    case FishMarks::Spots:
        for (double x = 16.0 - look.halfLength * 0.6; x < head - 1.0; x += 3.0)
        {
            // The step of 3 flips the parity of the whole part of x, so neighbouring spots sit 1.5
            // apart in height.
            Circle(cr, x, 16.0 - look.halfHeight * 0.35 + (static_cast<int32_t>(x) % 2) * 1.5, 0.9);
            Fill(cr, mark);
        }
        break;
    case FishMarks::Stripe:
        // A pink belly turns the stripe pink too; other rows get the darkened back colour.
        Line(cr, tail, 16.0, head, 16.0, look.belly == kPink ? kPink : mark, 1.6);
        break;
    case FishMarks::Plain:
        break;
    }
    cairo_restore(cr);
    // Clipping used up the path, so the ellipse is built again, and the clip is lifted first or it
    // would cut off the outline's outer half.
    Ellipse(cr, 16.0, 16.0, look.halfLength, look.halfHeight);
    Stroke(cr, kOutline, kOutlineWidth);
    // The gill, the eye and the barbels.
    cairo_new_sub_path(cr);
    // The angles, in radians either side of zero, make the gill bulge towards the head.
    cairo_arc(cr, head - 5.0, 16.0, look.halfHeight * 0.7, -0.9, 0.9);
    Stroke(cr, kOutline, 0.7);
    Circle(cr, head - 1.5, 16.0 - look.halfHeight * 0.3, 1.4);
    Fill(cr, kHighlight);
    Circle(cr, head - 1.2, 16.0 - look.halfHeight * 0.3, 0.7);
    Fill(cr, kOutline);
    if (look.barbels)
        for (const double drop : {3.0, 5.5})
            Line(cr, head + 1.0, 16.0 + 1.0, head + 3.5, 16.0 + drop, kOutline, 0.7);
}
} // namespace
} // namespace kit_painting

void DrawFishPicture(cairo_t* cr, int32_t species)
{
    // Tested first because the chest's row has no size to draw a fish from; other numbers index
    // the table directly and must be from 0 to kKitFishPictureCount - 1.
    if (species == kit_painting::kStrongbox)
        kit_painting::DrawStrongbox(cr);
    else
        kit_painting::DrawSpecies(cr, kit_painting::kFishLooks[species]);
}
