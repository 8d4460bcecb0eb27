/*
 * Paints the kit's sprite sheet with cairo and returns it as texture pixels. DrawKitSheet makes
 * one surface and passes a single context first through DrawPlainParts and DrawButtonStates, whose
 * flat fills need smoothing off, then through DrawPictures, which gives each picture a clipped and
 * shifted area by way of DrawInArea. The picture loops hold no coordinates of their own: counts
 * and places come from the layout constants and functions, so a change there moves the painting
 * too. Cairo's status is read once after the painting; then the rows are flipped and
 * StraightColour undoes the premultiplied alpha.
 */
#include "tools/datafolder/KitSheetPictures.h"

#include "tools/datafolder/AchievementIcons.h"
#include "tools/datafolder/FieldKindPictures.h"
#include "tools/datafolder/FieldPictures.h"
#include "tools/datafolder/FishPictures.h"
#include "tools/datafolder/GoodsPictures.h"
#include "tools/datafolder/KitPainting.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/MarkPictures.h"
#include "tools/datafolder/PropPictures.h"
#include "tools/datafolder/ScenePictures.h"
#include "tools/datafolder/ScreenPropPictures.h"
#include "tools/datafolder/TerrainTiles.h"
#include "tools/datafolder/VehiclePictures.h"

#include <cairo.h>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>

namespace kit_painting
{
namespace
{

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A covered cart: its red box, the white cover over it, two wheels with hubs.
void DrawCart(cairo_t* cr)
{
    // The drawings below use a cell's own coordinates, 0 to 32 with y running down; DrawInArea
    // moves them to their place. Later shapes cover earlier ones, so the order of the steps is the
    // stacking order.
    cairo_move_to(cr, 7.0, 16.0);
    // The control points at y 4 lift the arch only to y 7 at its middle (a quarter of 16 plus
    // three quarters of 4), so the ribs that start at y 8 stay inside the cover.
    cairo_curve_to(cr, 7.0, 4.0, 25.0, 4.0, 25.0, 16.0);
    cairo_close_path(cr);
    FillOutlined(cr, kCloth);
    Line(cr, 12.0, 8.0, 12.0, 16.0, kOutline, 0.8);
    Line(cr, 20.0, 8.0, 20.0, 16.0, kOutline, 0.8);
    // The box starts at y 15, one unit above the cover's lower edge, and so hides that seam.
    RoundedBox(cr, 4.0, 15.0, 24.0, 7.0, 1.5);
    FillOutlined(cr, kRed);
    Line(cr, 1.5, 18.0, 4.0, 18.0, kDarkWood, 1.5);
    for (const double x : {10.0, 22.0})
    {
        Circle(cr, x, 24.0, 5.0);
        FillOutlined(cr, kDarkWood);
        Circle(cr, x, 24.0, 1.6);
        FillOutlined(cr, kGold);
    }
}

// An ox from the side: body, four legs, its head lowered to the right with two pale horns.
void DrawOx(cairo_t* cr)
{
    // The legs go first so that the body covers their tops.
    for (const double x : {8.0, 12.0, 19.0, 23.0})
    {
        cairo_rectangle(cr, x - 1.5, 17.0, 3.0, 10.0);
        FillOutlined(cr, kDarkWood);
    }
    Ellipse(cr, 15.0, 15.0, 11.0, 6.5);
    FillOutlined(cr, kWood);
    Line(cr, 4.5, 13.0, 2.0, 20.0, kOutline, 1.2);
    // The second move_to starts a new subpath, so a single stroke draws both horns; the head
    // painted afterwards hides their roots.
    cairo_move_to(cr, 23.0, 7.0);
    cairo_curve_to(cr, 21.0, 3.0, 26.0, 3.0, 26.0, 7.0);
    cairo_move_to(cr, 28.0, 7.0);
    cairo_curve_to(cr, 28.0, 3.0, 31.0, 3.0, 30.0, 7.0);
    SetColour(cr, kCloth);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    Ellipse(cr, 26.5, 12.0, 4.0, 5.5);
    FillOutlined(cr, kDarkWood);
    Circle(cr, 27.5, 10.5, 0.9);
    SetColour(cr, kHighlight);
    cairo_fill(cr);
}

// A traveller facing the viewer: a hat, a face, a blue coat with arms and legs.
void DrawTraveller(cairo_t* cr)
{
    FigureBody(cr, kDarkWood, kBlue);
    Line(cr, 10.0, 14.0, 5.0, 22.0, kBlue, 3.0);
    Line(cr, 22.0, 14.0, 27.0, 22.0, kBlue, 3.0);
    FigureHead(cr, kDarkWood);
}

// A tied sack of goods with a coin in front.
void DrawGoods(cairo_t* cr)
{
    cairo_move_to(cr, 12.0, 8.0);
    cairo_curve_to(cr, 2.0, 14.0, 3.0, 29.0, 16.0, 29.0);
    cairo_curve_to(cr, 29.0, 29.0, 30.0, 14.0, 20.0, 8.0);
    cairo_close_path(cr);
    FillOutlined(cr, kWood);
    cairo_move_to(cr, 12.0, 8.0);
    cairo_line_to(cr, 9.0, 2.0);
    cairo_line_to(cr, 23.0, 2.0);
    cairo_line_to(cr, 20.0, 8.0);
    cairo_close_path(cr);
    FillOutlined(cr, kWood);
    // The tie lies on y 8, where the sack's body and neck meet, and at 11 to 21 is a little wider
    // than the seam from 12 to 20.
    Line(cr, 11.0, 8.0, 21.0, 8.0, kRed, 2.0);
    Circle(cr, 21.0, 22.0, 5.0);
    FillOutlined(cr, kGold);
    Circle(cr, 21.0, 22.0, 2.5);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// A golden cup on a stand with a star on its bowl.
void DrawTrophy(cairo_t* cr)
{
    // The handles are stroked before the bowl because their inner ends, at x 8 to 10 and 22 to 24,
    // run into it and have to be covered.
    cairo_move_to(cr, 8.0, 7.0);
    cairo_curve_to(cr, 1.0, 7.0, 2.0, 16.0, 10.0, 16.0);
    cairo_move_to(cr, 24.0, 7.0);
    cairo_curve_to(cr, 31.0, 7.0, 30.0, 16.0, 22.0, 16.0);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_move_to(cr, 7.0, 4.0);
    cairo_line_to(cr, 25.0, 4.0);
    cairo_curve_to(cr, 25.0, 16.0, 20.0, 20.0, 16.0, 20.0);
    cairo_curve_to(cr, 12.0, 20.0, 7.0, 16.0, 7.0, 4.0);
    cairo_close_path(cr);
    FillOutlined(cr, kGold);
    cairo_rectangle(cr, 14.0, 20.0, 4.0, 5.0);
    FillOutlined(cr, kGold);
    RoundedBox(cr, 8.0, 25.0, 16.0, 5.0, 1.0);
    FillOutlined(cr, kDarkWood);
    Star(cr, 16.0, 11.0, 4.5);
    Fill(cr, kHighlight);
}

// A fish swimming right: its tail, body, fin and eye.
void DrawFish(cairo_t* cr)
{
    // The tail's tip at x 9 reaches into the body, which is painted next and hides the joint.
    cairo_move_to(cr, 9.0, 16.0);
    cairo_line_to(cr, 2.0, 9.0);
    cairo_line_to(cr, 2.0, 23.0);
    cairo_close_path(cr);
    FillOutlined(cr, kBlue);
    Ellipse(cr, 17.0, 16.0, 12.0, 7.5);
    FillOutlined(cr, kBlue);
    cairo_move_to(cr, 13.0, 9.0);
    cairo_curve_to(cr, 15.0, 4.0, 20.0, 5.0, 21.0, 9.0);
    FillOutlined(cr, kWater);
    Line(cr, 13.0, 12.0, 13.0, 20.0, kWater, 1.2);
    Circle(cr, 24.0, 14.0, 2.0);
    FillOutlined(cr, kHighlight);
    Circle(cr, 24.5, 14.0, 0.9);
    SetColour(cr, kOutline);
    cairo_fill(cr);
}

// A raft of four logs on water, with a mast and a white sail.
void DrawRaft(cairo_t* cr)
{
    // The water lies beneath everything else: it begins at y 24 while the logs reach down to 27,
    // so the raft appears to sit in it.
    cairo_rectangle(cr, 0.0, 24.0, 32.0, 8.0);
    SetColour(cr, kWater);
    cairo_fill(cr);
    Line(cr, 15.0, 2.0, 15.0, 21.0, kDarkWood, 1.6);
    cairo_move_to(cr, 16.5, 3.0);
    cairo_line_to(cr, 27.0, 17.0);
    cairo_line_to(cr, 16.5, 17.0);
    cairo_close_path(cr);
    FillOutlined(cr, kCloth);
    for (int32_t log = 0; log < 4; ++log)
    {
        // Each log is as wide as the step between them, so they touch without a gap: they start at
        // x 3, 9.5, 16 and 22.5, and the last ends at 29.
        RoundedBox(cr, 3.0 + 6.5 * log, 19.0, 6.5, 8.0, 2.5);
        FillOutlined(cr, kWood);
    }
    Line(cr, 2.0, 30.0, 8.0, 30.0, kHighlight, 1.0);
    Line(cr, 22.0, 30.0, 29.0, 30.0, kHighlight, 1.0);
}

// A round target: rings of red and white around a red centre.
void DrawTarget(cairo_t* cr)
{
    // Listed from the outermost ring inwards. The discs are painted in that order with radii 14,
    // 11, 8, 5 and 2, each leaving a band of the one before it visible; the reverse order would
    // leave only the largest.
    const ColorRGBA32 rings[] = {kRed, kHighlight, kRed, kHighlight, kRed};
    for (size_t ring = 0; ring < std::size(rings); ++ring)
    {
        Circle(cr, 16.0, 16.0, 14.0 - 3.0 * static_cast<double>(ring));
        FillOutlined(cr, rings[ring]);
    }
}

// Indexed by KitPicture's value, so the order must be that of the enumerators. An entry too many
// does not compile, but one too few leaves a null pointer that DrawPictures would call.
constexpr void (*kPictureDrawings[kKitPictureCount])(cairo_t*) = {
    &DrawCart, &DrawOx, &DrawTraveller, &DrawGoods, &DrawTrophy, &DrawFish, &DrawRaft, &DrawTarget};

// The top row's plain cells and the bordered frame, drawn without smoothing so that each texel holds exactly
// its colour.
void DrawPlainParts(cairo_t* cr)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (size_t cell = 0; cell < std::size(kKitSheetCellColors); ++cell)
    {
        cairo_rectangle(cr, static_cast<double>(cell) * kKitSheetCellSide, 0.0, kKitSheetCellSide,
                        kKitSheetCellSide);
        SetColour(cr, kKitSheetCellColors[cell]);
        cairo_fill(cr);
    }
    // The border colour fills the whole frame square first; the inner colour then covers all but a
    // margin of kKitSheetFrameBorder on each side.
    cairo_rectangle(cr, 0.0, kKitSheetCellSide, kKitSheetFrameSide, kKitSheetFrameSide);
    SetColour(cr, kKitSheetFrameBorderColor);
    cairo_fill(cr);
    cairo_rectangle(cr, kKitSheetFrameBorder, kKitSheetCellSide + kKitSheetFrameBorder,
                    kKitSheetFrameSide - 2 * kKitSheetFrameBorder,
                    kKitSheetFrameSide - 2 * kKitSheetFrameBorder);
    SetColour(cr, kKitSheetFrameInnerColor);
    cairo_fill(cr);
    // The context is shared with the later steps and nothing here saves its state, so smoothing
    // has to be switched back on for the pictures' curves.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

// The button's state cell: a fill inside a rim, drawn without smoothing so that each texel holds exactly its
// colour; the normal state's fill is the sheet's blue cell colour.
struct ButtonStateLook
{
    ColorRGBA32 fill;
    ColorRGBA32 rim;
    // In texels, taken off on every side: a rim of 3 in a cell of 32 leaves a fill of 26 by 26.
    int32_t rimWidth;
};
// Indexed by state in the order KitButtonStateCorner lays the cells out: normal, over, pressed,
// disabled.
constexpr ButtonStateLook kButtonStateLooks[kKitButtonStateCount] = {
    {kBlue, Shaded(kBlue, 0.55), 2},
    {Shaded(kBlue, 1.45), kGold, 3},
    {Shaded(kBlue, 0.6), Shaded(kBlue, 0.3), 2},
    // Dark enough that a disabled word's mid grey reads on it, its rim lighter, apart from the view's blue.
    {ColorRGBA32(46, 48, 56, 255), ColorRGBA32(96, 96, 104, 255), 2},
};

// Paints each state as two nested rectangles, rim then fill, straight in sheet coordinates. There
// is no clip here, so a cell stays within bounds only because its rectangles do.
void DrawButtonStates(cairo_t* cr)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int32_t state = 0; state < kKitButtonStateCount; ++state)
    {
        const KitSheetTexel corner = KitButtonStateCorner(state);
        const ButtonStateLook& look = kButtonStateLooks[state];
        cairo_rectangle(cr, corner.x, corner.row, kKitSheetCellSide, kKitSheetCellSide);
        Fill(cr, look.rim);
        cairo_rectangle(cr, corner.x + look.rimWidth, corner.row + look.rimWidth,
                        kKitSheetCellSide - 2 * look.rimWidth, kKitSheetCellSide - 2 * look.rimWidth);
        Fill(cr, look.fill);
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

// Draws the picture into the sheet's area, clipped to it so that nothing reaches a neighbour, its origin at
// the area's corner.
template <typename Drawing> void DrawInArea(cairo_t* cr, KitSheetArea area, const Drawing& drawing)
{
    // Cairo intersects a new clip with the current one. Without the save and restore, the second
    // area would be clipped by the first and come out empty, and the translations would add up.
    cairo_save(cr);
    cairo_rectangle(cr, area.x, area.row, area.width, area.height);
    // The clip is set before the translation because the area is given in sheet coordinates. It
    // also clears the path, so the drawing starts without the rectangle.
    cairo_clip(cr);
    // For the ox's cell at (96, 32), for example, the drawing's point (15, 15) lands on the
    // sheet's (111, 47).
    cairo_translate(cr, area.x, area.row);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    drawing(cr);
    cairo_restore(cr);
}

// The order of the groups matters only where areas overlap, since each drawing is confined to its
// own. The lambdas bind the index to a drawing that takes more than the context, and DrawInArea
// calls them at once. A new enumerator is painted only once its count constant is raised as well.
void DrawPictures(cairo_t* cr)
{
    for (int32_t index = 0; index < kKitPictureCount; ++index)
        DrawInArea(cr, KitCellArea(KitPictureCorner(static_cast<KitPicture>(index))),
                   kPictureDrawings[index]);
    for (int32_t mark = 0; mark < kKitMarkPictureCount; ++mark)
        DrawInArea(cr, KitCellArea(KitMarkPictureCorner(static_cast<MarkPicture>(mark))),
                   [mark](cairo_t* context) { DrawMarkPicture(context, static_cast<MarkPicture>(mark)); });
    for (int32_t key = 0; key < kKitAchievementIconCount; ++key)
        DrawInArea(cr, KitCellArea(KitAchievementIconCorner(key)),
                   [key](cairo_t* context) { DrawAchievementIcon(context, key); });
    // Species 20, the last, lies at (128, 224), so the goods can start at x 160 in the same row.
    // Their six cells end at 352, where the condition strips begin; more fish or goods would run
    // into the next group.
    for (int32_t species = 0; species < kKitFishPictureCount; ++species)
        DrawInArea(cr, KitCellArea(KitFishPictureCorner(species)),
                   [species](cairo_t* context) { DrawFishPicture(context, species); });
    for (int32_t good = 0; good < kKitGoodsPictureCount; ++good)
        DrawInArea(cr, KitCellArea(KitGoodsPictureCorner(static_cast<GoodsPicture>(good))),
                   [good](cairo_t* context) { DrawGoodsPicture(context, static_cast<GoodsPicture>(good)); });
    // The last of these, WolfDown, does not follow the row: its place there would be (480, 32),
    // the cell kept as kKitEmptyCorner, so its corner lies in the sheet's right half instead.
    for (int32_t picture = 0; picture < kKitFieldPictureCount; ++picture)
        DrawInArea(cr, KitCellArea(KitFieldPictureCorner(static_cast<FieldPicture>(picture))),
                   [picture](cairo_t* context)
                   { DrawFieldPicture(context, static_cast<FieldPicture>(picture)); });
    for (int32_t picture = 0; picture < kFieldKindPictureCount; ++picture)
        DrawInArea(cr, KitCellArea(FieldKindPictureCorner(static_cast<FieldKindPicture>(picture))),
                   [picture](cairo_t* context)
                   { DrawFieldKindPicture(context, static_cast<FieldKindPicture>(picture)); });
    for (int32_t picture = 0; picture < kFieldWidePictureCount; ++picture)
        DrawInArea(cr, FieldWidePictureArea(static_cast<FieldWidePicture>(picture)),
                   [picture](cairo_t* context)
                   { DrawFieldWidePicture(context, static_cast<FieldWidePicture>(picture)); });
    DrawInArea(cr, kKitCliffArea, &DrawCliff);
    for (int32_t look = 0; look < kSlotStripPictureCount; ++look)
        DrawInArea(cr, SlotStripArea(look), [look](cairo_t* context) { DrawSlotStrip(context, look); });
    // Facings 0 to 7 fill x 128 to 512 of row 64. Facing 8 goes to (128, 96) and ends at x 176,
    // exactly where the wheel's cell starts.
    for (int32_t facing = 0; facing < kKitHunterFacingCount; ++facing)
        DrawInArea(cr, KitHunterArea(facing), [facing](cairo_t* context) { DrawHunter(context, facing); });
    DrawInArea(cr, KitCellArea(kKitWheelCorner), &DrawWheel);
    for (int32_t picture = 0; picture < kKitScenePictureCount; ++picture)
        DrawInArea(cr, KitCellArea(KitScenePictureCorner(static_cast<ScenePicture>(picture))),
                   [picture](cairo_t* context)
                   { DrawScenePicture(context, static_cast<ScenePicture>(picture)); });
    // Vehicles 0 to 8 follow the wheel from x 208 to 496; vehicle 9 starts again at (256, 480),
    // right of the last horizon tile.
    for (int32_t vehicle = 0; vehicle < kKitVehiclePictureCount; ++vehicle)
        DrawInArea(cr, KitCellArea(KitVehiclePictureCorner(vehicle)),
                   [vehicle](cairo_t* context) { DrawVehiclePicture(context, vehicle); });
    for (int32_t piece = 0; piece < kKitPropPictureCount; ++piece)
        DrawInArea(cr, KitCellArea(KitPropPictureCorner(static_cast<PropPicture>(piece))),
                   [piece](cairo_t* context) { DrawPropPicture(context, static_cast<PropPicture>(piece)); });
    for (int32_t frame = 0; frame < kKitArcadeVehicleFrameCount; ++frame)
        DrawInArea(cr, KitArcadeVehicleArea(frame),
                   [frame](cairo_t* context) { DrawArcadeVehicle(context, frame); });
    for (int32_t prop = 0; prop < kKitScreenPropPictureCount; ++prop)
        DrawInArea(cr, KitCellArea(KitScreenPropPictureCorner(static_cast<ScreenPropPicture>(prop))),
                   [prop](cairo_t* context)
                   { DrawScreenPropPicture(context, static_cast<ScreenPropPicture>(prop)); });
    // Eight frames of 64 fill a row, so the eighteen need three rows; frame 17 is the second in
    // the third row, at row 448.
    for (int32_t frame = 0; frame < kKitFortuneWheelFrameCount; ++frame)
        DrawInArea(cr, KitFortuneWheelArea(frame),
                   [frame](cairo_t* context) { DrawFortuneWheel(context, frame); });
    DrawInArea(cr, kKitArcadePostArea, &DrawArcadePost);
    DrawInArea(cr, kKitArcadeSplatArea, &DrawArcadeSplat);
    DrawInArea(cr, kKitCrossingFerryArea, &DrawCrossingFerry);
    for (const ConditionStrip strip : {ConditionStrip::Snow, ConditionStrip::Rain})
        DrawInArea(cr, KitConditionStripArea(strip),
                   [strip](cairo_t* context) { DrawConditionStrip(context, strip); });
    // Ground and horizon tiles share the terrain code but not the grid. Code 5 has its ground at
    // (128, 320) and its horizon at (128, 448), while code 1 has its horizon at (384, 384), beside
    // the last ground tiles.
    for (int32_t code = 0; code < kKitTerrainCount; ++code)
    {
        DrawInArea(cr, KitGroundTileArea(code), [code](cairo_t* context) { DrawGroundTile(context, code); });
        DrawInArea(cr, KitHorizonTileArea(code),
                   [code](cairo_t* context) { DrawHorizonTile(context, code); });
    }
}

// Cairo's premultiplied native-endian ARGB word as a straight RGBA colour.
ColorRGBA32 StraightColour(uint32_t word)
{
    const auto alpha = static_cast<uint8_t>(word >> 24);
    // A fully transparent texel holds no colour to recover, and the division below would be by
    // zero.
    if (alpha == 0)
        return ColorRGBA32(0, 0, 0, 0);
    // Adding half of alpha rounds to the nearest value: channel 64 at alpha 128 gives (16320 + 64)
    // / 128 = 128. The result fits a byte because a premultiplied channel is never above its
    // alpha; at equality it gives 255.
    const auto straight = [alpha](uint32_t channel)
    { return static_cast<uint8_t>((channel * 255u + alpha / 2u) / alpha); };
    return ColorRGBA32(straight((word >> 16) & 0xFFu), straight((word >> 8) & 0xFFu), straight(word & 0xFFu),
                       alpha);
}
} // namespace
} // namespace kit_painting

std::vector<ColorRGBA32> DrawKitSheet()
{
    // A new ARGB32 image surface starts fully transparent, so texels that nothing paints, such as
    // those at kKitEmptyCorner, stay clear.
    kit_painting::Surface surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kKitSheetSide, kKitSheetSide),
        &cairo_surface_destroy);
    // Cairo reports a failed creation through the status of the surface it returns, not through a
    // null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return {};
    kit_painting::Context context(cairo_create(surface.get()), &cairo_destroy);
    cairo_t* cr = context.get();
    kit_painting::DrawPlainParts(cr);
    kit_painting::DrawButtonStates(cr);
    kit_painting::DrawPictures(cr);
    // A cairo context keeps its first error and ignores later drawing calls, so one check here
    // covers all the painting above.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
        return {};
    // Cairo requires a flush before the pixels are read directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // The stride is in bytes and may exceed four times the width, so rows are stepped by it and
    // not by kKitSheetSide.
    const int32_t stride = cairo_image_surface_get_stride(surface.get());
    std::vector<ColorRGBA32> pixels;
    pixels.reserve(static_cast<size_t>(kKitSheetSide) * kKitSheetSide);
    for (int32_t y = 0; y < kKitSheetSide; ++y)
    {
        // Cairo stores the top row first and the texture the bottom one, so y 0 reads cairo's last
        // row. KitSheetUVs relies on this flip when it measures y from the lower edge.
        const unsigned char* row = data + static_cast<ptrdiff_t>(kKitSheetSide - 1 - y) * stride;
        for (int32_t x = 0; x < kKitSheetSide; ++x)
        {
            uint32_t word = 0;
            // Copying the four bytes into a word keeps the native byte order that StraightColour's
            // shifts expect, without reading the byte buffer through a pointer of another type.
            std::memcpy(&word, row + static_cast<ptrdiff_t>(x) * 4, sizeof(word));
            pixels.push_back(kit_painting::StraightColour(word));
        }
    }
    return pixels;
}
