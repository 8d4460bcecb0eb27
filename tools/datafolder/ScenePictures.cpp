#include "tools/datafolder/ScenePictures.h"

#include "tools/datafolder/KitPainting.h"

namespace kit_painting
{
namespace
{
// A traveller walking right, seen from the side, with a pack on his back and a staff: in the first stride
// his legs apart, in the second together under him.
void DrawStride(cairo_t* cr, bool apart)
{
    const double reach = apart ? 5.0 : 1.2;
    for (const double direction : {-1.0, 1.0})
        Line(cr, 15.0, 20.0, 15.0 + direction * reach, 30.0, kDarkWood, 3.0);
    RoundedBox(cr, 6.0, 11.0, 6.0, 9.0, 1.5);
    FillOutlined(cr, kWood);
    cairo_move_to(cr, 11.0, 10.5);
    cairo_line_to(cr, 19.0, 10.5);
    cairo_line_to(cr, 19.5, 21.0);
    cairo_line_to(cr, 10.5, 21.0);
    cairo_close_path(cr);
    FillOutlined(cr, kBlue);
    Line(cr, 24.0, 6.0, 24.0, 30.0, kDarkWood, 1.6);
    Line(cr, 17.0, 13.0, 23.5, 15.0, kBlue, 2.6);
    Circle(cr, 16.0, 6.5, 4.0);
    FillOutlined(cr, kSkin);
    cairo_rectangle(cr, 10.5, 2.5, 11.0, 1.8);
    FillOutlined(cr, kDarkWood);
    cairo_rectangle(cr, 13.0, 0.5, 6.0, 2.5);
    FillOutlined(cr, kDarkWood);
    Circle(cr, 18.0, 6.5, 0.7);
    Fill(cr, kOutline);
}

// The field's goal: a red pennant on a pole over a cairn of stones.
void DrawGoalFlag(cairo_t* cr)
{
    Line(cr, 12.0, 3.0, 12.0, 25.0, kDarkWood, 2.0);
    cairo_move_to(cr, 13.0, 3.0);
    cairo_line_to(cr, 29.0, 8.5);
    cairo_line_to(cr, 13.0, 14.0);
    cairo_close_path(cr);
    FillOutlined(cr, kRed);
    Star(cr, 18.0, 8.5, 2.6);
    Fill(cr, kGold);
    const double stones[][3] = {
        {6.0, 28.0, 4.0}, {12.0, 27.5, 4.5}, {18.5, 28.0, 4.0}, {9.0, 24.0, 3.5}, {15.5, 24.0, 3.5}};
    for (const auto& stone : stones)
    {
        Ellipse(cr, stone[0], stone[1], stone[2], stone[2] * 0.8);
        FillOutlined(cr, kStone);
    }
}

// The pond's water, stretched over the pond: a light band at the surface with white crests, the water below
// and the deep below that, each band flat, drawn without smoothing so that each texel holds its colour.
void DrawPondWater(cairo_t* cr)
{
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(cr, 0.0, 0.0, kKitSheetCellSide, 4.0);
    Fill(cr, Shaded(kWater, 1.15));
    cairo_rectangle(cr, 0.0, 4.0, kKitSheetCellSide, 16.0);
    Fill(cr, kWater);
    cairo_rectangle(cr, 0.0, 20.0, kKitSheetCellSide, 12.0);
    Fill(cr, Shaded(kWater, 0.75));
    for (int32_t crest = 0; crest < 4; ++crest)
    {
        cairo_rectangle(cr, 1.0 + 8.0 * crest, 1.0, 4.0, 1.0);
        Fill(cr, kHighlight);
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
}

// The pond's shore, stretched beside the water up to its edge: grass with tufts along its top and the earth
// of the bank below it with a few stones near its foot.
void DrawPondShore(cairo_t* cr)
{
    cairo_rectangle(cr, 0.0, 2.0, kKitSheetCellSide, kKitSheetCellSide - 2.0);
    Fill(cr, Shaded(kWood, 0.85));
    cairo_rectangle(cr, 0.0, 2.0, kKitSheetCellSide, 5.0);
    Fill(cr, kGrass);
    for (int32_t tuft = 0; tuft < 6; ++tuft)
    {
        const double x = 2.0 + 5.0 * tuft;
        Line(cr, x, 2.5, x - 1.0, 0.5, Shaded(kGrass, 0.8), 0.9);
        Line(cr, x, 2.5, x + 1.0, 0.5, Shaded(kGrass, 0.8), 0.9);
    }
    for (const double x : {4.0, 13.0, 21.0})
    {
        Ellipse(cr, x, 28.0, 2.5, 1.8);
        FillOutlined(cr, kStone);
    }
}
} // namespace
} // namespace kit_painting

void DrawScenePicture(cairo_t* cr, ScenePicture picture)
{
    using namespace kit_painting;
    switch (picture)
    {
    case ScenePicture::StrideA:
    case ScenePicture::StrideB:
        DrawStride(cr, picture == ScenePicture::StrideA);
        return;
    case ScenePicture::GoalFlag:
        DrawGoalFlag(cr);
        return;
    case ScenePicture::PondWater:
        DrawPondWater(cr);
        return;
    case ScenePicture::PondShore:
        DrawPondShore(cr);
        return;
    }
}
