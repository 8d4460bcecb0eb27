/*
 * Paints the sheet's field pictures with cairo, one small painter per subject, plus the wide
 * scenes, the climbing cliff and the slot strip. Callers name a picture, and the dispatcher turns
 * its place in the enum into a painter and, for animated subjects, a frame number, so the order of
 * the enumerators is part of how this works. Each painter lays its shapes back to front in fixed
 * coordinates with y growing downwards, and a later shape covers an earlier one. A shape call
 * builds a path and the fill or stroke after it paints that path, so the two belong together.
 * Nothing is kept between calls except what the cairo context itself holds.
 */
#include "tools/datafolder/FieldKindPictures.h"

#include "tools/datafolder/FieldPictures.h"
#include "tools/datafolder/KitPainting.h"

#include <cmath>
#include <iterator>

namespace kit_painting
{
namespace
{
constexpr ColorRGBA32 kFlame(240, 140, 40, 255);
constexpr ColorRGBA32 kEmber(200, 60, 30, 255);
constexpr ColorRGBA32 kThorn(70, 110, 50, 255);
// Shared by the pit, the open cave mouth and the chip in the cracked bottle, so a change of this
// colour shows in all three.
constexpr ColorRGBA32 kPitDark(30, 22, 18, 255);
constexpr ColorRGBA32 kHareBrown(175, 135, 95, 255);
constexpr ColorRGBA32 kWool(225, 220, 205, 255);
constexpr ColorRGBA32 kGlass(120, 190, 150, 255);
constexpr ColorRGBA32 kRaiderCoat(120, 40, 35, 255);

// The fire's flicker: a ring of stones, glowing logs and flames whose tips sway with the frame.
void DrawSmoulder(cairo_t* cr, int32_t frame)
{
    for (int32_t stone = 0; stone < 5; ++stone)
    {
        Ellipse(cr, 6.0 + 5.0 * stone, 27.0, 3.0, 2.2);
        FillOutlined(cr, kStone);
    }
    Line(cr, 8.0, 25.0, 24.0, 21.0, kDarkWood, 3.0);
    Line(cr, 8.0, 21.0, 24.0, 25.0, kDarkWood, 3.0);
    constexpr double kSways[] = {-2.5, 1.5, 3.0, -0.5};
    constexpr double kTalls[] = {5.0, 8.0, 11.0, 7.0};
    // Sway shifts the tip sideways and tall stretches the flame. Frame 2 has sway 3 and tall 11,
    // so the tip stands at x 19 and y 3.8, while the base stays between x 9 and x 23.
    const double sway = kSways[frame];
    const double tall = kTalls[frame];
    cairo_move_to(cr, 9.0, 23.0);
    cairo_curve_to(cr, 8.0, 16.0, 13.0 + sway, 14.0 - tall, 16.0 + sway, 6.0 - tall * 0.2);
    cairo_curve_to(cr, 19.0 + sway, 14.0 - tall, 24.0, 16.0, 23.0, 23.0);
    cairo_close_path(cr);
    FillOutlined(cr, kFlame);
    // The core follows at half the sway, so it lags behind the tip, and it is one unit shorter on
    // odd frames.
    Ellipse(cr, 16.0 + sway * 0.5, 19.0, 3.5, 4.5 - (frame % 2));
    Fill(cr, kGold);
    // The ember moves 3 units right per frame and dips on odd ones: (10, 8), (13, 11), (16, 8),
    // (19, 11).
    Circle(cr, 10.0 + frame * 3.0, 8.0 + (frame % 2) * 3.0, 1.0);
    Fill(cr, kEmber);
}

// A patch of thorny stems with red barbs.
void DrawThorns(cairo_t* cr)
{
    Ellipse(cr, 16.0, 27.0, 14.0, 3.0);
    Fill(cr, Shaded(kGrass, 0.7));
    for (int32_t stem = 0; stem < 5; ++stem)
    {
        const double x = 4.0 + 6.0 * stem;
        // Neighbouring stems bend opposite ways. The two control points lean to opposite sides,
        // which gives an S shape: stem 1 starts at (10, 28), passes controls at x 13 and x 7 and
        // ends at (11.5, 8).
        const double lean = (stem % 2 == 0 ? -1.0 : 1.0) * 3.0;
        cairo_move_to(cr, x, 28.0);
        cairo_curve_to(cr, x + lean, 20.0, x - lean, 12.0, x + lean * 0.5, 5.0 + stem % 2 * 3.0);
        Stroke(cr, kThorn, 2.0);
        for (const double y : {12.0, 19.0})
            Line(cr, x, y, x + 3.0, y - 2.0, kRed, 1.2);
    }
}

// A log fence: two posts and two rails.
void DrawFence(cairo_t* cr)
{
    for (const double x : {6.0, 26.0})
    {
        RoundedBox(cr, x - 2.5, 6.0, 5.0, 23.0, 1.5);
        FillOutlined(cr, kDarkWood);
    }
    // The rails come after the posts so that they run across their fronts.
    for (const double y : {11.0, 20.0})
    {
        RoundedBox(cr, 1.0, y, 30.0, 4.5, 2.0);
        FillOutlined(cr, kWood);
    }
}

// A bird's nest in the grass with two birds' heads peeping out.
void DrawNest(cairo_t* cr)
{
    // The birds are painted before the nest, whose top edge at y 15 then hides the lower part of
    // the heads, which reach down to y 18. Painted the other way round, the birds would sit in
    // front of the nest.
    for (const double x : {12.0, 20.0})
    {
        Circle(cr, x, 14.0, 4.0);
        FillOutlined(cr, kBlue);
        const double beak[][2] = {{x + 3.0, 13.0}, {x + 7.0, 14.5}, {x + 3.0, 16.0}};
        Polygon(cr, beak);
        FillOutlined(cr, kGold);
        Circle(cr, x + 1.0, 13.0, 0.8);
        Fill(cr, kOutline);
    }
    Ellipse(cr, 16.0, 21.0, 13.0, 6.0);
    FillOutlined(cr, kWood);
    // Even twigs slope down to the right and odd ones up, for example (5, 18) to (11, 23) and then
    // (11, 22) to (17, 19), which makes a woven zigzag.
    for (int32_t twig = 0; twig < 4; ++twig)
        Line(cr, 5.0 + twig * 6.0, 18.0 + twig % 2 * 4.0, 11.0 + twig * 6.0, 23.0 - twig % 2 * 4.0, kDarkWood,
             1.0);
}

// A dark pit in the ground, its rim of earth.
void DrawPit(cairo_t* cr)
{
    Ellipse(cr, 16.0, 17.0, 14.5, 10.0);
    FillOutlined(cr, kWood);
    // The hole's centre lies one unit below the rim's, so the earth shows 4 units deep at the far
    // edge and only 2 at the near one, as if seen from above at a slant.
    Ellipse(cr, 16.0, 18.0, 11.0, 7.0);
    Fill(cr, kPitDark);
    Line(cr, 8.0, 15.0, 24.0, 15.0, Shaded(kPitDark, 2.0), 1.0);
}

// A practice board on its post, swung round by the frame (full, turning, edge on, back).
void DrawBoard(cairo_t* cr, int32_t frame)
{
    Line(cr, 16.0, 18.0, 16.0, 31.0, kDarkWood, 3.0);
    // The turn is shown by narrowing alone, as the height stays at 12. Frames 1 and 3 have the
    // same width, and only the face tells them apart: rings on frame 1, bare wood on frame 3.
    constexpr double kWidths[] = {12.0, 7.0, 3.5, 7.0};
    const double width = kWidths[frame];
    Ellipse(cr, 16.0, 13.0, width, 12.0);
    FillOutlined(cr, frame == 3 ? kWood : kHighlight);
    // The rings shrink with the board's width, from 7.92 across the half at frame 0 to 4.62 at
    // frame 1. Edge on and from behind there is no face to show.
    if (frame < 2)
    {
        Ellipse(cr, 16.0, 13.0, width * 0.66, 8.0);
        FillOutlined(cr, kRed);
        Ellipse(cr, 16.0, 13.0, width * 0.3, 3.5);
        Fill(cr, kHighlight);
    }
}

// A course stake with the count of ribbons tied round it.
void DrawStake(cairo_t* cr, int32_t ribbons)
{
    cairo_move_to(cr, 13.0, 30.0);
    cairo_line_to(cr, 14.0, 4.0);
    cairo_line_to(cr, 18.0, 4.0);
    cairo_line_to(cr, 19.0, 30.0);
    cairo_close_path(cr);
    FillOutlined(cr, kWood);
    const ColorRGBA32 colours[] = {kRed, kGold, kBlue, kGreen};
    for (int32_t ribbon = 0; ribbon < ribbons; ++ribbon)
    {
        const double y = 7.0 + 5.0 * ribbon;
        cairo_rectangle(cr, 12.5, y, 7.0, 3.0);
        FillOutlined(cr, colours[ribbon]);
        Line(cr, 19.5, y + 1.5, 25.0, y + 3.5, colours[ribbon], 1.6);
    }
}

// A pennant on a short pole.
void DrawPennant(cairo_t* cr)
{
    Line(cr, 7.0, 3.0, 7.0, 30.0, kDarkWood, 2.2);
    const double flag[][2] = {{8.0, 4.0}, {29.0, 10.0}, {8.0, 17.0}};
    Polygon(cr, flag);
    FillOutlined(cr, kRed);
    Star(cr, 14.0, 10.5, 3.0);
    Fill(cr, kGold);
}

// A raider striding to the right, the legs and arms by the frame of the four-frame stride.
void DrawRaider(cairo_t* cr, int32_t frame)
{
    // Frames 0 and 2 are the full strides with the legs exchanged, and 1 and 3 the passing steps
    // between them, so the four loop without a jump. Single frames also serve as still looks
    // elsewhere, such as the crossing walker's rise and its riser, so redrawing one changes those
    // too.
    constexpr double kSwings[] = {6.0, 2.0, -6.0, -2.0};
    const double swing = kSwings[frame];
    Line(cr, 16.0, 21.0, 16.0 + swing, 30.0, kOutline, 3.0);
    // The second leg mirrors the first and has a lighter shade, which keeps the two apart as they
    // pass each other.
    Line(cr, 16.0, 21.0, 16.0 - swing, 30.0, Shaded(kOutline, 1.6), 3.0);
    RoundedBox(cr, 11.0, 11.0, 10.0, 12.0, 2.0);
    FillOutlined(cr, kRaiderCoat);
    // This arm swings against the first leg: at frame 0 that leg's foot is at x 22 while the hand
    // is at x 11.2.
    Line(cr, 16.0, 13.0, 16.0 - swing * 0.8, 21.0, kRaiderCoat, 2.6);
    Line(cr, 18.0, 13.0, 23.0 + swing * 0.4, 18.0, kRaiderCoat, 2.6);
    // The stick starts at the moving hand but its far end stays at (29, 10), so it tilts with the
    // stride instead of sliding along with it.
    Line(cr, 23.0 + swing * 0.4, 18.0, 29.0, 10.0, kDarkWood, 2.0);
    Circle(cr, 16.5, 7.0, 4.0);
    FillOutlined(cr, kSkin);
    cairo_rectangle(cr, 12.0, 2.0, 9.0, 3.0);
    FillOutlined(cr, kOutline);
    cairo_rectangle(cr, 14.0, 7.5, 7.0, 2.5);
    Fill(cr, kRed);
}

// The lurker's bush: four clumps of leaves that shake apart by the frame.
void DrawRustle(cairo_t* cr, int32_t frame)
{
    // The shake grows and changes side with each frame: 0, -0.8, 1.6, -2.4. Frame 0 is therefore
    // the bush at rest.
    const double shake = (frame % 2 == 0 ? 1.0 : -1.0) * frame * 0.8;
    constexpr double kLeaves[][3] = {
        {9.0, 21.0, 7.0}, {23.0, 21.0, 7.0}, {16.0, 13.0, 8.0}, {16.0, 23.0, 7.5}};
    for (size_t leaf = 0; leaf < std::size(kLeaves); ++leaf)
    {
        // Even and odd clumps move in opposite directions, so at frame 3 the left one goes from x
        // 9 to 6.6 and the right one from 23 to 25.4.
        const double dx = leaf % 2 == 0 ? shake : -shake;
        Circle(cr, kLeaves[leaf][0] + dx, kLeaves[leaf][1], kLeaves[leaf][2]);
        FillOutlined(cr, Shaded(kGrass, 0.85));
    }
    // Two eyes glint from the bush once it shakes.
    if (frame >= 2)
        for (const double x : {13.0, 18.0})
        {
            // The eyes move with the even clumps, and they are painted after the leaves because
            // the bush would otherwise cover them.
            Circle(cr, x + shake, 17.0, 1.3);
            Fill(cr, kGold);
        }
}

// The wolf springing out of the bush: the bush sinks behind as the wolf rises and leaps right.
void DrawSpring(cairo_t* cr, int32_t frame)
{
    // Centre and half-width shrink together, so the bush's left edge stays at x 1 while its right
    // edge draws back from 19 at frame 0 to 13 at frame 3. A frame of 9 or more would leave no
    // width.
    Ellipse(cr, 10.0 - frame, 25.0, 9.0 - frame, 5.0);
    FillOutlined(cr, Shaded(kGrass, 0.85));
    // The wolf has a full-size painter of its own, so it is moved and shrunk through the context.
    // The save and restore keep that transform from reaching whatever is painted next on the same
    // context.
    cairo_save(cr);
    // The shift is set before the scale so that its steps count in the picture's own units and not
    // in shrunken ones: from (2, 6) at frame 0 to (8, 0) at frame 3.
    cairo_translate(cr, 2.0 + frame * 2.0, 6.0 - frame * 2.0);
    cairo_scale(cr, 0.8, 0.8);
    DrawFieldPicture(cr, FieldPicture::Wolf);
    cairo_restore(cr);
}

// The hare, sitting up with long ears.
void DrawHare(cairo_t* cr)
{
    Ellipse(cr, 14.0, 22.0, 9.0, 6.5);
    FillOutlined(cr, kHareBrown);
    Circle(cr, 5.5, 21.0, 2.5);
    FillOutlined(cr, kHighlight);
    // The ears go before the head, which then hides their lower ends.
    for (const double lean : {0.0, 3.0})
    {
        Ellipse(cr, 20.0 + lean, 7.0, 1.8, 6.0);
        FillOutlined(cr, kHareBrown);
    }
    Circle(cr, 22.0, 15.0, 4.5);
    FillOutlined(cr, kHareBrown);
    Circle(cr, 23.5, 14.0, 1.0);
    Fill(cr, kOutline);
    cairo_rectangle(cr, 17.0, 27.0, 6.0, 2.5);
    FillOutlined(cr, kHareBrown);
}

// The hare knocked down: on its back, its ears flat and its feet up.
void DrawHareDown(cairo_t* cr)
{
    Ellipse(cr, 15.0, 23.0, 10.0, 5.5);
    FillOutlined(cr, kHareBrown);
    Ellipse(cr, 27.0, 25.0, 4.5, 1.6);
    FillOutlined(cr, kHareBrown);
    Circle(cr, 24.0, 21.0, 4.0);
    FillOutlined(cr, kHareBrown);
    for (const double x : {10.0, 17.0})
        Line(cr, x, 19.0, x - 1.0, 13.0, kHareBrown, 2.4);
    // The two strokes cross at (24, 21), the centre of the head, in place of the open eye.
    Line(cr, 22.5, 19.5, 25.5, 22.5, kOutline, 0.9);
    Line(cr, 25.5, 19.5, 22.5, 22.5, kOutline, 0.9);
    Star(cr, 8.0, 8.0, 4.0);
    Fill(cr, kGold);
}

// A gold nugget with a shine.
void DrawNugget(cairo_t* cr)
{
    const double nugget[][2] = {{5.0, 21.0},  {9.0, 11.0},  {17.0, 8.0},
                                {26.0, 12.0}, {28.0, 22.0}, {17.0, 27.0}};
    Polygon(cr, nugget);
    FillOutlined(cr, kGold);
    const double facet[][2] = {{10.0, 13.0}, {17.0, 10.0}, {15.0, 18.0}};
    Polygon(cr, facet);
    Fill(cr, Shaded(kGold, 1.25));
    Circle(cr, 22.0, 14.0, 1.5);
    Fill(cr, kHighlight);
}

// An iron hook on a rope hanging from the top.
void DrawHook(cairo_t* cr)
{
    Line(cr, 16.0, 0.0, 16.0, 12.0, kWood, 3.5);
    Circle(cr, 16.0, 12.5, 2.5);
    Stroke(cr, kStone, 2.5);
    // cairo_arc draws a straight line from the current point if there is one, so the path is
    // cleared first to keep the ring unconnected to the hook.
    cairo_new_path(cr);
    // With y downwards the arc runs clockwise from the top at (16, 15) round the right and the
    // bottom to (9, 22), leaving the upper left quarter open. The barb starts at that end point,
    // so the two must move together.
    cairo_arc(cr, 16.0, 22.0, 7.0, -kPi / 2.0, kPi);
    Stroke(cr, kStone, 3.8);
    const double barb[][2] = {{9.0, 22.0}, {7.5, 16.0}, {12.0, 19.0}};
    Polygon(cr, barb);
    FillOutlined(cr, kStone);
}

// A treasure chest, its lid banded and locked in gold.
void DrawChest(cairo_t* cr)
{
    RoundedBox(cr, 4.0, 14.0, 24.0, 14.0, 1.5);
    FillOutlined(cr, kWood);
    cairo_move_to(cr, 4.0, 15.0);
    // A cubic curve reaches three quarters of the way to level control points, so the lid's top is
    // at y 7.5 and not at 5.
    cairo_curve_to(cr, 4.0, 5.0, 28.0, 5.0, 28.0, 15.0);
    cairo_close_path(cr);
    FillOutlined(cr, kDarkWood);
    for (const double x : {9.0, 23.0})
        Line(cr, x, 8.0, x, 28.0, kGold, 2.0);
    cairo_rectangle(cr, 14.0, 13.0, 4.0, 5.0);
    FillOutlined(cr, kGold);
}

// A pinwheel of four coloured sails on a stick.
void DrawPinwheel(cairo_t* cr)
{
    Line(cr, 16.0, 15.0, 16.0, 31.0, kWood, 2.0);
    const ColorRGBA32 sails[] = {kRed, kGold, kBlue, kGreen};
    for (int32_t sail = 0; sail < 4; ++sail)
    {
        // Quarter turns, clockwise as seen: red points right, gold down, blue left and green up.
        const double angle = sail * kPi / 2.0;
        const double tipX = 16.0 + 12.0 * std::cos(angle);
        const double tipY = 14.0 + 12.0 * std::sin(angle);
        // The third corner lies 8 units out and about 61 degrees on from the tip, short of the
        // next sail's 90. That leaves a gap before the next sail and gives all four the same
        // slant, like a wheel that turns one way.
        const double sideX = 16.0 + 8.0 * std::cos(angle + kPi / 2.0 - 0.5);
        const double sideY = 14.0 + 8.0 * std::sin(angle + kPi / 2.0 - 0.5);
        const double sailPoints[][2] = {{16.0, 14.0}, {tipX, tipY}, {sideX, sideY}};
        Polygon(cr, sailPoints);
        FillOutlined(cr, sails[sail]);
    }
    Circle(cr, 16.0, 14.0, 1.8);
    FillOutlined(cr, kHighlight);
}

// A crank wheel: a spoked iron wheel with a handle at its rim.
void DrawCrank(cairo_t* cr)
{
    Circle(cr, 16.0, 16.0, 11.0);
    Stroke(cr, kStone, 3.0);
    for (int32_t spoke = 0; spoke < 4; ++spoke)
    {
        // The offset of an eighth of a turn puts the spokes on the diagonals. Each line runs
        // through the hub and ends 10 units out, inside the rim's stroke, which covers 9.5 to
        // 12.5.
        const double angle = spoke * kPi / 4.0 * 2.0 + kPi / 4.0;
        Line(cr, 16.0 - 10.0 * std::cos(angle), 16.0 - 10.0 * std::sin(angle), 16.0 + 10.0 * std::cos(angle),
             16.0 + 10.0 * std::sin(angle), kStone, 1.8);
    }
    Circle(cr, 16.0, 16.0, 3.0);
    FillOutlined(cr, kDarkWood);
    Line(cr, 27.0, 16.0, 30.0, 6.0, kWood, 3.0);
    Circle(cr, 30.0, 5.0, 1.8);
    FillOutlined(cr, kRed);
}

// A ram lowering its curled horns to charge to the right.
void DrawRam(cairo_t* cr)
{
    // The legs come first so that the fleece overlaps their tops and no seam shows.
    for (const double x : {7.0, 11.0, 18.0, 22.0})
    {
        cairo_rectangle(cr, x - 1.2, 20.0, 2.4, 9.0);
        FillOutlined(cr, kDarkWood);
    }
    Ellipse(cr, 14.0, 17.0, 10.0, 6.5);
    FillOutlined(cr, kWool);
    Ellipse(cr, 26.0, 19.0, 4.0, 3.5);
    FillOutlined(cr, kDarkWood);
    Circle(cr, 23.5, 16.5, 3.5);
    Stroke(cr, kGold, 2.0);
    Circle(cr, 27.5, 18.0, 0.8);
    Fill(cr, kHighlight);
}

// A cloth drape hung from a rod, in folds.
void DrawDrape(cairo_t* cr)
{
    Line(cr, 1.0, 3.0, 31.0, 3.0, kDarkWood, 2.5);
    cairo_move_to(cr, 3.0, 4.0);
    // Each curve starts where the last one ended. Only the first comes down from the rod; the next
    // three start at the hem, bow upwards and return to it at x 13, 19.5 and 26, which scallops
    // the lower edge.
    for (int32_t fold = 0; fold < 4; ++fold)
        cairo_curve_to(cr, 5.0 + 6.5 * fold, 14.0, 3.0 + 6.5 * fold, 24.0, 6.5 + 6.5 * fold, 30.0);
    cairo_line_to(cr, 29.0, 30.0);
    cairo_line_to(cr, 29.0, 4.0);
    cairo_close_path(cr);
    FillOutlined(cr, kRed);
    for (const double x : {9.0, 16.0, 23.0})
        Line(cr, x, 5.0, x - 1.0, 29.0, Shaded(kRed, 0.7), 1.2);
}

// A bottle on its stand: whole, cracked, or broken to its neck's stump by the stage.
void DrawBottle(cairo_t* cr, int32_t stage)
{
    cairo_rectangle(cr, 6.0, 27.0, 20.0, 4.0);
    FillOutlined(cr, kWood);
    // The broken stage shares only the stand with the other two and returns early. Its shards rest
    // on y 27, the same line as the whole bottle's base, so the bottle does not shift as the
    // stages change.
    if (stage == 2)
    {
        const double shard[][2] = {{10.0, 27.0}, {11.0, 20.0}, {14.0, 23.0}, {17.0, 18.0},
                                   {20.0, 22.0}, {22.0, 19.0}, {22.0, 27.0}};
        Polygon(cr, shard);
        FillOutlined(cr, kGlass);
        for (const double x : {4.0, 27.0})
        {
            const double piece[][2] = {{x, 25.0}, {x + 2.0, 22.0}, {x + 3.0, 26.0}};
            Polygon(cr, piece);
            FillOutlined(cr, kGlass);
        }
        return;
    }
    RoundedBox(cr, 10.0, 12.0, 12.0, 15.0, 3.0);
    FillOutlined(cr, kGlass);
    cairo_rectangle(cr, 14.0, 3.0, 4.0, 10.0);
    FillOutlined(cr, kGlass);
    cairo_rectangle(cr, 13.5, 2.0, 5.0, 2.5);
    FillOutlined(cr, kWood);
    Line(cr, 12.5, 14.0, 12.5, 24.0, kHighlight, 1.2);
    // The cracked stage is the whole bottle with damage painted over it, so a change to the
    // bottle's outline may need the chip's corners moved as well.
    if (stage == 1)
    {
        const double chip[][2] = {{16.0, 12.0}, {22.0, 12.0}, {22.0, 17.0}, {19.0, 15.0}};
        Polygon(cr, chip);
        Fill(cr, kPitDark);
        cairo_move_to(cr, 18.0, 14.0);
        cairo_line_to(cr, 14.0, 18.0);
        cairo_line_to(cr, 19.0, 21.0);
        cairo_line_to(cr, 13.0, 26.0);
        // A second start point in the same path lets one stroke draw both the long crack and its
        // branch, which leaves from the corner at (14, 18).
        cairo_move_to(cr, 14.0, 18.0);
        cairo_line_to(cr, 11.0, 16.0);
        Stroke(cr, kOutline, 1.6);
    }
}

// A round boulder with cracks.
void DrawBoulder(cairo_t* cr)
{
    Ellipse(cr, 16.0, 18.0, 13.5, 11.0);
    FillOutlined(cr, Shaded(kStone, 0.9));
    Ellipse(cr, 12.0, 13.0, 4.0, 2.5);
    Fill(cr, Shaded(kStone, 1.2));
    Line(cr, 18.0, 9.0, 21.0, 17.0, Shaded(kStone, 0.55), 1.0);
    Line(cr, 21.0, 17.0, 26.0, 19.0, Shaded(kStone, 0.55), 1.0);
}

// The climber seen from behind on the rock, reaching up with the hand of the frame's side.
void DrawClimber(cairo_t* cr, int32_t frame)
{
    // Two switches make the four frames: reach picks the raised hand by odd or even, and lift is
    // set for the last two. The raised hand goes (6, 2), (26, 2), (6, 4), (26, 4), so the sides
    // alternate on each frame.
    const double reach = frame % 2 == 0 ? 1.0 : -1.0;
    const double lift = frame < 2 ? 0.0 : 2.0;
    Line(cr, 16.0 - 5.0 * reach, 12.0, 16.0 - 10.0 * reach, 2.0 + lift, kBlue, 2.8);
    Line(cr, 16.0 + 5.0 * reach, 12.0, 16.0 + 9.0 * reach, 16.0 - lift, kBlue, 2.8);
    Line(cr, 13.0, 22.0, 9.0 + reach * 2.0, 30.0 - lift, kDarkWood, 3.0);
    Line(cr, 19.0, 22.0, 23.0 + reach * 2.0, 28.0 + lift * 0.5, kDarkWood, 3.0);
    RoundedBox(cr, 11.0, 10.0, 10.0, 13.0, 2.5);
    FillOutlined(cr, kBlue);
    // The pack lies over the coat because the climber is seen from behind.
    cairo_rectangle(cr, 12.5, 13.0, 7.0, 7.0);
    FillOutlined(cr, kWood);
    Circle(cr, 16.0, 7.0, 4.0);
    FillOutlined(cr, kDarkWood);
}

// The ambush's bandit knocked down, lying on his back with his hat off.
void DrawBanditDown(cairo_t* cr)
{
    RoundedBox(cr, 6.0, 19.0, 16.0, 8.0, 2.5);
    FillOutlined(cr, kDarkWood);
    Line(cr, 21.0, 22.0, 30.0, 20.0, kOutline, 3.0);
    Line(cr, 21.0, 25.0, 30.0, 27.0, kOutline, 3.0);
    Circle(cr, 5.0, 21.0, 4.0);
    FillOutlined(cr, kSkin);
    cairo_rectangle(cr, 2.0, 22.0, 6.0, 3.0);
    Fill(cr, kRed);
    cairo_rectangle(cr, 10.0, 8.0, 10.0, 3.0);
    FillOutlined(cr, kOutline);
    cairo_rectangle(cr, 12.0, 5.0, 6.0, 3.5);
    FillOutlined(cr, kOutline);
    Star(cr, 24.0, 9.0, 3.5);
    Fill(cr, kGold);
}

// The rock face of the sequence's scene, 64 by 32, with the cave's mouth; the cave sealed, open with its
// gold, or its gold lit under a rising sun.
void DrawCaveScene(cairo_t* cr, FieldWidePicture look)
{
    cairo_rectangle(cr, 0.0, 0.0, 64.0, 32.0);
    // The final look differs from the open one only in its sky and sun; the rock, the gold and the
    // grass come from the same code below.
    Fill(cr, look == FieldWidePicture::SceneFinal ? ColorRGBA32(245, 190, 120, 255) : kWater);
    if (look == FieldWidePicture::SceneFinal)
    {
        Circle(cr, 52.0, 12.0, 6.0);
        FillOutlined(cr, kGold);
    }
    const double face[][2] = {{0.0, 32.0},  {0.0, 12.0},  {10.0, 6.0},  {22.0, 3.0}, {36.0, 7.0},
                              {44.0, 16.0}, {56.0, 22.0}, {64.0, 24.0}, {64.0, 32.0}};
    Polygon(cr, face);
    FillOutlined(cr, kStone);
    // The mouth's outline is built once and filled by whichever branch follows, with planks when
    // closed and with darkness otherwise. Another shape started before those fills would become
    // part of it.
    cairo_move_to(cr, 14.0, 32.0);
    cairo_curve_to(cr, 14.0, 14.0, 32.0, 14.0, 32.0, 32.0);
    cairo_close_path(cr);
    if (look == FieldWidePicture::SceneClosed)
    {
        FillOutlined(cr, kDarkWood);
        for (const double x : {18.0, 23.0, 28.0})
            Line(cr, x, 20.0, x, 32.0, kOutline, 0.8);
        // The closed look ends here, so it has neither the gold nor the strip of grass.
        return;
    }
    FillOutlined(cr, kPitDark);
    for (const double x : {19.0, 24.0, 28.0})
    {
        Circle(cr, x, 28.5, 2.5);
        FillOutlined(cr, kGold);
    }
    cairo_rectangle(cr, 0.0, 30.0, 64.0, 2.0);
    Fill(cr, kGrass);
}

// A log drifting on the water, whole with its rings, or split in two with splinters between.
void DrawLog(cairo_t* cr, bool split)
{
    const double gap = split ? 4.0 : 0.0;
    for (const double side : {-1.0, 1.0})
    {
        // A whole log is one piece, so the loop stops after its first pass. A split one takes both
        // passes and gives halves from x 2 to 13 and from 19 to 30, the left one 3 units higher.
        if (!split && side > 0.0)
            break;
        const double left = split ? (side < 0.0 ? 2.0 : 17.0 + gap * 0.5) : 2.0;
        const double width = split ? 13.0 - gap * 0.5 : 26.0;
        RoundedBox(cr, left, 12.0 + (split ? side * 1.5 : 0.0), width, 9.0, 4.0);
        FillOutlined(cr, kWood);
        Line(cr, left + 3.0, 15.0, left + width - 3.0, 15.0, kDarkWood, 0.8);
    }
    // The cut end with its rings is at the right of the whole log but at the left of the split
    // one, where it closes the left half.
    Ellipse(cr, split ? 4.5 : 27.0, 16.5, 3.0, 4.5);
    FillOutlined(cr, Shaded(kWood, 1.3));
    Circle(cr, split ? 4.5 : 27.0, 16.5, 1.2);
    Fill(cr, kDarkWood);
    if (split)
        for (int32_t splinter = 0; splinter < 3; ++splinter)
            Line(cr, 15.0 + splinter, 9.0 + splinter * 5.0, 18.0 + splinter, 7.0 + splinter * 6.0, kWood,
                 1.2);
    Line(cr, 2.0, 25.0, 30.0, 25.0, kWater, 1.5);
}

// A white goose walking right, or sitting caught with its wings spread.
void DrawGoose(cairo_t* cr, bool caught)
{
    if (!caught)
        for (const double x : {13.0, 18.0})
            Line(cr, x, 24.0, x, 30.0, kGold, 1.6);
    Ellipse(cr, 15.0, caught ? 23.0 : 19.0, 10.0, 6.0);
    FillOutlined(cr, kHighlight);
    if (caught)
        for (const double side : {-1.0, 1.0})
        {
            const double wing[][2] = {{15.0, 20.0}, {15.0 + side * 13.0, 12.0}, {15.0 + side * 9.0, 22.0}};
            Polygon(cr, wing);
            FillOutlined(cr, Shaded(kHighlight, 0.85));
        }
    // The body and the neck both drop by 4 when caught, and the head, beak and eye are placed from
    // the neck, so the whole front of the bird follows this one value.
    const double neckY = caught ? 18.0 : 14.0;
    Line(cr, 22.0, neckY + 3.0, 24.0, neckY - 6.0, kHighlight, 3.5);
    Circle(cr, 24.5, neckY - 7.0, 3.0);
    FillOutlined(cr, kHighlight);
    const double beak[][2] = {{27.0, neckY - 8.0}, {31.0, neckY - 6.5}, {27.0, neckY - 5.5}};
    Polygon(cr, beak);
    FillOutlined(cr, kGold);
    Circle(cr, 25.0, neckY - 8.0, 0.8);
    Fill(cr, kOutline);
}

// A dark boar with tusks trotting right, or lying on its side.
void DrawBoar(cairo_t* cr, bool down)
{
    const ColorRGBA32 hide(85, 60, 50, 255);
    // The fallen pose shares only the hide's colour with the trotting one. Its legs point up and
    // are painted first, so that the body hides where they join.
    if (down)
    {
        for (const double x : {9.0, 14.0, 19.0, 24.0})
            Line(cr, x, 16.0, x + 1.0, 10.0, Shaded(hide, 0.7), 2.2);
        Ellipse(cr, 15.0, 21.0, 12.0, 6.5);
        FillOutlined(cr, hide);
        Circle(cr, 27.0, 22.0, 4.5);
        FillOutlined(cr, hide);
        Line(cr, 24.0, 20.0, 28.0, 20.0, kOutline, 1.0);
        return;
    }
    for (const double x : {8.0, 12.0, 19.0, 23.0})
        Line(cr, x, 22.0, x, 29.0, Shaded(hide, 0.7), 2.4);
    Ellipse(cr, 15.0, 18.0, 11.0, 7.0);
    FillOutlined(cr, hide);
    for (int32_t bristle = 0; bristle < 4; ++bristle)
        Line(cr, 9.0 + bristle * 3.0, 11.5, 10.0 + bristle * 3.0, 9.0, kOutline, 1.0);
    const double head[][2] = {{22.0, 12.0}, {30.0, 17.0}, {30.0, 21.0}, {22.0, 23.0}};
    Polygon(cr, head);
    FillOutlined(cr, hide);
    Line(cr, 28.0, 20.0, 30.0, 16.5, kCloth, 1.4);
    Circle(cr, 25.0, 15.5, 1.0);
    Fill(cr, kRed);
}

// A puff of dust where a shot struck, or the cloud the boar kicks up: rounded grey-brown clumps.
void DrawDust(cairo_t* cr, bool cloud)
{
    const ColorRGBA32 dust(190, 170, 140, 255);
    // The puff is the cloud shrunk to 0.6 about the point (16, 17): the first clump goes from (10,
    // 19) with radius 7 to (12.4, 18.2) with radius 4.2. Both keep the same shape, and the
    // highlight stays on the upper clump.
    const double scale = cloud ? 1.0 : 0.6;
    constexpr double kClumps[][3] = {
        {10.0, 19.0, 7.0}, {22.0, 19.0, 7.0}, {16.0, 12.0, 8.0}, {16.0, 22.0, 6.0}};
    for (const auto& clump : kClumps)
    {
        Circle(cr, 16.0 + (clump[0] - 16.0) * scale, 17.0 + (clump[1] - 17.0) * scale, clump[2] * scale);
        FillOutlined(cr, dust);
    }
    Circle(cr, 14.0, 14.0, 2.5 * scale);
    Fill(cr, Shaded(dust, 1.2));
}

// The ridge behind the throwers' slots: grass, rocks, a fence or a hedge along the strip, a band of earth
// below.
void DrawRidge(cairo_t* cr, int32_t look)
{
    cairo_rectangle(cr, 0.0, 5.0, kKitSlotStripWidth, 3.0);
    Fill(cr, kWood);
    const ColorRGBA32 tops[] = {kGrass, kStone, kDarkWood, Shaded(kGrass, 0.7)};
    // One motif is set for every 8 units of the strip. The rails are exactly 8 wide and so join
    // into one, and the grass clumps are 9 wide and overlap their neighbours by 1.
    for (int32_t step = 0; step < kKitSlotStripWidth / 8; ++step)
    {
        const double x = 8.0 * step;
        switch (look)
        {
        case 1:
            Ellipse(cr, x + 4.0, 5.0, 4.0, 2.5 + step % 2);
            FillOutlined(cr, tops[look]);
            break;
        case 2:
            cairo_rectangle(cr, x + 3.0, 0.5, 2.0, 5.0);
            Fill(cr, tops[look]);
            cairo_rectangle(cr, x, 2.0, 8.0, 1.2);
            Fill(cr, kWood);
            break;
        default:
            // The hedge has an even height of 4, while the grass repeats 1.5, 2.3 and 3.1 over
            // three steps.
            Ellipse(cr, x + 4.0, 4.5, 4.5, look == 3 ? 4.0 : 1.5 + step % 3 * 0.8);
            Fill(cr, tops[look]);
            break;
        }
    }
}

// The intro panel's card: a parchment with a wooden rim.
void DrawCard(cairo_t* cr)
{
    RoundedBox(cr, 1.0, 1.0, 62.0, 30.0, 3.0);
    FillOutlined(cr, kWood);
    RoundedBox(cr, 4.0, 4.0, 56.0, 24.0, 2.0);
    FillOutlined(cr, kCloth);
    Line(cr, 8.0, 8.0, 56.0, 8.0, Shaded(kCloth, 0.85), 0.8);
    Line(cr, 8.0, 24.0, 56.0, 24.0, Shaded(kCloth, 0.85), 0.8);
}
} // namespace
} // namespace kit_painting

// Animated pictures are recognised by their range and single ones by the switch. Each numbered run
// must stay consecutive and in order in the enum, because the distance from its first member is
// used directly as the frame.
void DrawFieldKindPicture(cairo_t* cr, FieldKindPicture picture)
{
    using namespace kit_painting;
    const auto index = static_cast<int32_t>(picture);
    // For example Raider2 lies 2 after Raider0, so the raider is drawn with its third swing, -6.
    const auto from = [index](FieldKindPicture first) { return index - static_cast<int32_t>(first); };
    // This test has no lower bound, so the smoulder's first frame has to be the first enumerator;
    // anything placed before it would come here with a negative frame.
    if (picture <= FieldKindPicture::Smoulder3)
        DrawSmoulder(cr, from(FieldKindPicture::Smoulder0));
    else if (picture >= FieldKindPicture::Board0 && picture <= FieldKindPicture::Board3)
        DrawBoard(cr, from(FieldKindPicture::Board0));
    else if (picture >= FieldKindPicture::Stake1 && picture <= FieldKindPicture::Stake4)
        DrawStake(cr, from(FieldKindPicture::Stake1) + 1);
    else if (picture >= FieldKindPicture::Raider0 && picture <= FieldKindPicture::Raider3)
        DrawRaider(cr, from(FieldKindPicture::Raider0));
    else if (picture >= FieldKindPicture::Rustle0 && picture <= FieldKindPicture::Rustle3)
        DrawRustle(cr, from(FieldKindPicture::Rustle0));
    else if (picture >= FieldKindPicture::Spring0 && picture <= FieldKindPicture::Spring3)
        DrawSpring(cr, from(FieldKindPicture::Spring0));
    else if (picture >= FieldKindPicture::Bottle && picture <= FieldKindPicture::BrokenBottle)
        DrawBottle(cr, from(FieldKindPicture::Bottle));
    else if (picture >= FieldKindPicture::Climber0 && picture <= FieldKindPicture::Climber3)
        DrawClimber(cr, from(FieldKindPicture::Climber0));
    else
    {
        switch (picture)
        {
        case FieldKindPicture::Thorns:
            DrawThorns(cr);
            break;
        case FieldKindPicture::Fence:
            DrawFence(cr);
            break;
        case FieldKindPicture::Nest:
            DrawNest(cr);
            break;
        case FieldKindPicture::Pit:
            DrawPit(cr);
            break;
        case FieldKindPicture::Pennant:
            DrawPennant(cr);
            break;
        case FieldKindPicture::Hare:
            DrawHare(cr);
            break;
        case FieldKindPicture::HareDown:
            DrawHareDown(cr);
            break;
        case FieldKindPicture::Nugget:
            DrawNugget(cr);
            break;
        case FieldKindPicture::Hook:
            DrawHook(cr);
            break;
        case FieldKindPicture::Chest:
            DrawChest(cr);
            break;
        case FieldKindPicture::Pinwheel:
            DrawPinwheel(cr);
            break;
        case FieldKindPicture::Crank:
            DrawCrank(cr);
            break;
        case FieldKindPicture::Ram:
            DrawRam(cr);
            break;
        case FieldKindPicture::Drape:
            DrawDrape(cr);
            break;
        case FieldKindPicture::Boulder:
            DrawBoulder(cr);
            break;
        case FieldKindPicture::Log:
        case FieldKindPicture::SplitLog:
            DrawLog(cr, picture == FieldKindPicture::SplitLog);
            break;
        case FieldKindPicture::Goose:
        case FieldKindPicture::GooseCaught:
            DrawGoose(cr, picture == FieldKindPicture::GooseCaught);
            break;
        case FieldKindPicture::Boar:
        case FieldKindPicture::BoarDown:
            DrawBoar(cr, picture == FieldKindPicture::BoarDown);
            break;
        case FieldKindPicture::DustPuff:
        case FieldKindPicture::DustCloud:
            DrawDust(cr, picture == FieldKindPicture::DustCloud);
            break;
        // Any picture without a case or range of its own is drawn as the fallen bandit, so a new
        // enumerator needs its branch added above.
        default:
            DrawBanditDown(cr);
            break;
        }
    }
}

// Apart from the card, each wide picture goes to the cave painter, which treats one it does not
// test for as the open cave under the plain sky.
void DrawFieldWidePicture(cairo_t* cr, FieldWidePicture picture)
{
    if (picture == FieldWidePicture::Card)
        kit_painting::DrawCard(cr);
    else
        kit_painting::DrawCaveScene(cr, picture);
}

void DrawCliff(cairo_t* cr)
{
    using namespace kit_painting;
    cairo_rectangle(cr, 0.0, 0.0, kKitCliffWidth, kKitCliffHeight);
    Fill(cr, Shaded(kStone, 0.8));
    // Ledges every 22 texels, alternating sides, with cracks between them.
    for (int32_t ledge = 0; ledge < kKitCliffHeight / 22; ++ledge)
    {
        // Ledge 0 lies at y 11 against the left side and ledge 1 at y 33, starting at x 14. The
        // crack's ends are worked out from the same x and y, so it moves with its ledge.
        const double y = 11.0 + 22.0 * ledge;
        const double x = ledge % 2 == 0 ? 0.0 : 14.0;
        RoundedBox(cr, x, y, 18.0, 4.0, 1.5);
        FillOutlined(cr, Shaded(kStone, 1.15));
        Line(cr, 30.0 - x, y - 8.0, 26.0 - x * 0.8, y + 6.0, Shaded(kStone, 0.5), 1.0);
    }
    // The dark side bands come last so that they run unbroken over the ends of the ledges that
    // start at x 0.
    cairo_rectangle(cr, 0.0, 0.0, 3.0, kKitCliffHeight);
    Fill(cr, Shaded(kStone, 0.6));
    cairo_rectangle(cr, kKitCliffWidth - 3.0, 0.0, 3.0, kKitCliffHeight);
    Fill(cr, Shaded(kStone, 0.6));
}

// Gives other files a way to the ridge painter, which is local to this one; the look is passed on
// unchecked and has the same range of 0 to 3.
void DrawSlotStrip(cairo_t* cr, int32_t look)
{
    kit_painting::DrawRidge(cr, look);
}
