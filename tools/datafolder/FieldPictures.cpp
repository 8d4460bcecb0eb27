/*
 * Paints the field's small pictures with cairo: one-cell drawings of beasts, a bandit, missiles
 * and cover, and separately a hunter, a wheel and weather strips. The one-cell drawings share a
 * signature and sit in a table that DrawFieldPicture indexes by the picture's enum value. The
 * hunter, wheel and strips have their own entry points because they take other parameters or stand
 * outside that table. Each drawing works in texels from the context's origin with y growing
 * downwards, so the caller must first move the origin to the picture's corner. Later shapes cover
 * earlier ones, which makes the order of the calls part of each picture.
 */
#include "tools/datafolder/FieldPictures.h"

#include "tools/datafolder/KitPainting.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace kit_painting
{
namespace
{
constexpr ColorRGBA32 kWolfGrey(120, 120, 130, 255);
constexpr ColorRGBA32 kFoxOrange(215, 110, 40, 255);
constexpr ColorRGBA32 kBearBrown(90, 55, 30, 255);

// A four-legged beast facing right: legs, a body, a tail, a head with ears; the sizes in texels.
struct BeastLook
{
    ColorRGBA32 coat;
    double bodyHalfLength;
    // Also sets how high the head sits, since the head's centre is measured up from the body's
    // top.
    double bodyHalfHeight;
    // Measured from the body's centre line, so the body hides the upper part.
    double legLength;
    // How far the tail reaches left of the body; it counts towards the width that is fitted to the
    // cell.
    double tailLength;
    // The ear, muzzle, nose and eye are placed in proportion to it, and the muzzle ends 1.9 radii
    // right of the body.
    double headRadius;
};

// Drawn scaled to fit the cell across, from the tail's tip to the snout.
void DrawBeast(cairo_t* cr, const BeastLook& look)
{
    // Both ends carry a texel of margin. For the wolf, tip is 15 - 9 - 7 - 1 = -2 and snout is 15
    // + 9 + 7.6 + 1 = 32.6, so the scale is 30 / 34.6, about 0.87. A beast that already fits keeps
    // its size, as the scale stops at 1.
    const double tip = 15.0 - look.bodyHalfLength - look.tailLength - 1.0;
    const double snout = 15.0 + look.bodyHalfLength + look.headRadius * 1.9 + 1.0;
    const double scale = std::min(1.0, 30.0 / (snout - tip));
    cairo_save(cr);
    // Cairo applies the last transform to the points first: the tip moves to 0, the width shrinks,
    // then everything shifts right by 1, which puts the beast between x 1 and 31. Heights are not
    // scaled, so leg and body heights stay in cell texels.
    cairo_translate(cr, 1.0, 0.0);
    cairo_scale(cr, scale, 1.0);
    cairo_translate(cr, -tip, 0.0);
    const double body = 18.0;
    const double left = 15.0 - look.bodyHalfLength;
    const double right = 15.0 + look.bodyHalfLength;
    // The legs and tail come before the body so that it covers where they join.
    for (const double x : {left + 3.0, left + 6.5, right - 6.0, right - 2.5})
    {
        cairo_rectangle(cr, x - 1.3, body, 2.6, look.legLength);
        FillOutlined(cr, Shaded(look.coat, 0.75));
    }
    cairo_move_to(cr, left + 1.0, body - 2.0);
    cairo_curve_to(cr, left - look.tailLength * 0.5, body - 5.0, left - look.tailLength, body + 2.0,
                   left - look.tailLength, body + 4.0);
    Stroke(cr, look.coat, 2.6);
    Ellipse(cr, 15.0, body, look.bodyHalfLength, look.bodyHalfHeight);
    FillOutlined(cr, look.coat);
    const double headX = right + look.headRadius * 0.4;
    const double headY = body - look.bodyHalfHeight - look.headRadius * 0.2;
    const double ear[][2] = {{headX - look.headRadius * 0.6, headY - look.headRadius * 0.5},
                             {headX - look.headRadius * 0.3, headY - look.headRadius * 1.6},
                             {headX + look.headRadius * 0.2, headY - look.headRadius * 0.6}};
    // Drawn before the head, which then hides the ear's base.
    Polygon(cr, ear);
    FillOutlined(cr, look.coat);
    Circle(cr, headX, headY, look.headRadius);
    FillOutlined(cr, look.coat);
    Ellipse(cr, headX + look.headRadius * 0.9, headY + look.headRadius * 0.35, look.headRadius * 0.6,
            look.headRadius * 0.4);
    FillOutlined(cr, Shaded(look.coat, 1.2));
    Circle(cr, headX + look.headRadius * 1.4, headY + look.headRadius * 0.25, 0.9);
    Fill(cr, kOutline);
    Circle(cr, headX + look.headRadius * 0.25, headY - look.headRadius * 0.25, 1.0);
    Fill(cr, kGold);
    cairo_restore(cr);
}

void DrawWolf(cairo_t* cr)
{
    DrawBeast(cr, {kWolfGrey, 9.0, 4.5, 8.0, 7.0, 4.0});
}

// A downed wolf: the wolf turned over onto its back, its legs up, so that a defeated runner reads apart from
// the live ones around it.
void DrawWolfDown(cairo_t* cr)
{
    cairo_save(cr);
    // Mirrors the cell top to bottom: y becomes kKitSheetCellSide - y. The translation must
    // precede the scale, otherwise the wolf would land above the cell.
    cairo_translate(cr, 0.0, static_cast<double>(kKitSheetCellSide));
    cairo_scale(cr, 1.0, -1.0);
    DrawWolf(cr);
    cairo_restore(cr);
}

// The fox: a lighter, smaller beast with a white-tipped brush and a bundle of stolen goods on its back.
void DrawFox(cairo_t* cr)
{
    DrawBeast(cr, {kFoxOrange, 8.0, 3.8, 6.5, 9.0, 3.6});
    // DrawBeast has restored the context, so these positions are plain cell texels, not the
    // beast's squeezed ones. The bundle's lower edge at 15 overlaps the top of the back at 18 -
    // 3.8 = 14.2.
    Circle(cr, 5.5, 21.5, 1.8);
    Fill(cr, kHighlight);
    RoundedBox(cr, 10.0, 9.0, 9.0, 6.0, 2.0);
    FillOutlined(cr, kWood);
}

void DrawBear(cairo_t* cr)
{
    DrawBeast(cr, {kBearBrown, 11.0, 7.5, 6.0, 1.5, 5.5});
}

// The bandit: a figure in a dark hat and a red kerchief over the face, a sling raised.
void DrawBandit(cairo_t* cr)
{
    FigureBody(cr, kOutline, kDarkWood);
    Line(cr, 22.0, 14.0, 27.0, 6.0, kDarkWood, 3.0);
    Circle(cr, 27.5, 4.5, 2.2);
    FillOutlined(cr, kStone);
    Line(cr, 10.0, 14.0, 6.0, 21.0, kDarkWood, 3.0);
    FigureHead(cr, kOutline);
    // The kerchief has to follow FigureHead, or the head would cover it.
    cairo_rectangle(cr, 11.0, 10.0, 10.0, 4.0);
    FillOutlined(cr, kRed);
}

// The players' shot: a lead ball with a shine and a short trail behind it.
void DrawShotBall(cairo_t* cr)
{
    // The trail runs to x 12, past the ball's left edge at 10.5, so that no gap shows between
    // them.
    Line(cr, 3.0, 16.0, 12.0, 16.0, kCloth, 2.5);
    Circle(cr, 18.0, 16.0, 7.5);
    FillOutlined(cr, kStone);
    Circle(cr, 15.5, 13.5, 2.2);
    Fill(cr, kHighlight);
}

// The thrown stone: a rough grey rock.
void DrawStone(cairo_t* cr)
{
    const double rock[][2] = {{6.0, 20.0}, {9.0, 9.0}, {17.0, 5.0}, {26.0, 10.0}, {27.0, 21.0}, {18.0, 27.0}};
    Polygon(cr, rock);
    FillOutlined(cr, Shaded(kStone, 0.85));
    Line(cr, 12.0, 12.0, 16.0, 18.0, Shaded(kStone, 0.6), 1.0);
}

void DrawBush(cairo_t* cr)
{
    constexpr double kLeaves[][3] = {
        {9.0, 20.0, 7.0}, {23.0, 20.0, 7.0}, {16.0, 13.0, 8.5}, {16.0, 22.0, 8.0}};
    for (const auto& leaf : kLeaves)
    {
        Circle(cr, leaf[0], leaf[1], leaf[2]);
        FillOutlined(cr, kGrass);
    }
    for (const auto& berry : {std::pair{12.0, 16.0}, std::pair{20.0, 12.0}, std::pair{19.0, 22.0}})
    {
        Circle(cr, berry.first, berry.second, 1.4);
        Fill(cr, kRed);
    }
}

void DrawRock(cairo_t* cr)
{
    const double rock[][2] = {{3.0, 28.0}, {6.0, 15.0}, {13.0, 7.0}, {22.0, 8.0}, {29.0, 17.0}, {30.0, 28.0}};
    Polygon(cr, rock);
    FillOutlined(cr, kStone);
    Line(cr, 13.0, 9.0, 17.0, 20.0, Shaded(kStone, 0.65), 1.0);
    Line(cr, 6.0, 28.0, 28.0, 28.0, kGrass, 2.0);
}

void DrawStump(cairo_t* cr)
{
    cairo_move_to(cr, 7.0, 12.0);
    cairo_line_to(cr, 6.0, 27.0);
    cairo_line_to(cr, 2.0, 30.0);
    cairo_line_to(cr, 30.0, 30.0);
    cairo_line_to(cr, 26.0, 27.0);
    cairo_line_to(cr, 25.0, 12.0);
    cairo_close_path(cr);
    FillOutlined(cr, kWood);
    // The cut face spans x 7 to 25, exactly the trunk's upper corners.
    Ellipse(cr, 16.0, 12.0, 9.0, 3.5);
    FillOutlined(cr, kSkin);
    Ellipse(cr, 16.0, 12.0, 4.5, 1.6);
    Stroke(cr, kWood, 0.8);
}

void DrawCactus(cairo_t* cr)
{
    RoundedBox(cr, 12.5, 3.0, 7.0, 27.0, 3.5);
    FillOutlined(cr, kGreen);
    RoundedBox(cr, 4.0, 10.0, 5.0, 11.0, 2.5);
    FillOutlined(cr, kGreen);
    // Each arm's crosspiece is painted after the arm and the trunk and overlaps both, which covers
    // their outlines at the joints.
    RoundedBox(cr, 5.0, 17.0, 9.0, 4.0, 2.0);
    FillOutlined(cr, kGreen);
    RoundedBox(cr, 23.0, 7.0, 5.0, 10.0, 2.5);
    FillOutlined(cr, kGreen);
    RoundedBox(cr, 18.0, 13.0, 9.0, 4.0, 2.0);
    FillOutlined(cr, kGreen);
}

void DrawCrate(cairo_t* cr)
{
    cairo_rectangle(cr, 4.0, 6.0, 24.0, 22.0);
    FillOutlined(cr, kWood);
    cairo_rectangle(cr, 7.0, 9.0, 18.0, 16.0);
    Stroke(cr, kDarkWood, 1.4);
    Line(cr, 7.0, 9.0, 25.0, 25.0, kDarkWood, 2.0);
}

// The order must follow FieldPicture's values. The assertion below catches a missing or extra
// entry, but not two swapped ones.
constexpr void (*kFieldDrawings[])(cairo_t*) = {&DrawWolf,     &DrawFox,    &DrawBear,  &DrawBandit,
                                                &DrawShotBall, &DrawStone,  &DrawBush,  &DrawRock,
                                                &DrawStump,    &DrawCactus, &DrawCrate, &DrawWolfDown};
static_assert(std::size(kFieldDrawings) == kKitFieldPictureCount);
constexpr ColorRGBA32 kGunMetal(55, 55, 65, 255);
} // namespace
} // namespace kit_painting

void DrawHunter(cairo_t* cr, int32_t facing)
{
    using namespace kit_painting;
    // Facings are sixteenths of a turn, clockwise from straight up: 0 aims up, 4 right, 8 down and
    // 12 left.
    const double angle = facing * kPi / 8.0;
    const double dx = std::sin(angle);
    const double dy = -std::cos(angle);
    const double x = kHunterShoulder[0];
    const double y = kHunterShoulder[1];
    // The barrel ends inside the picture: shorter when it points up or down.
    double reach = kHunterBarrelReach;
    // The barrel's end stays a texel inside the top or bottom edge. At facing 2, -dy is about
    // 0.71, so the limit is some 1.41 times the height available above the shoulder. The small
    // threshold keeps level aims at full reach, since the computed cosine of a right angle is tiny
    // rather than zero. Nothing limits the reach sideways, so the picture's width must have room
    // for kHunterBarrelReach.
    if (dy < -1.0e-6)
        reach = std::min(reach, (y - 1.0) / -dy);
    else if (dy > 1.0e-6)
        reach = std::min(reach, (kKitHunterHeight - 1.0 - y) / dy);
    // Legs, coat, head and hat are all centred on x - 1.5 and look the same at every facing; only
    // the rifle and hands turn.
    for (const double leg : {x - 4.0, x + 1.0})
    {
        cairo_rectangle(cr, leg - 1.5, 22.0, 3.0, 9.0);
        FillOutlined(cr, kDarkWood);
    }
    RoundedBox(cr, x - 6.5, 11.0, 10.0, 12.5, 2.0);
    FillOutlined(cr, kGreen);
    Circle(cr, x - 1.5, 6.5, 4.0);
    FillOutlined(cr, kSkin);
    cairo_rectangle(cr, x - 7.5, 2.5, 12.0, 1.8);
    FillOutlined(cr, kWood);
    cairo_rectangle(cr, x - 4.5, 0.3, 6.0, 2.6);
    FillOutlined(cr, kWood);
    // The rifle: its stock at the shoulder, its barrel along the aim, both hands on it.
    Line(cr, x - dx * 4.0, y - dy * 4.0, x + dx * 8.0, y + dy * 8.0, kWood, 3.2);
    Line(cr, x + dx * 8.0, y + dy * 8.0, x + dx * reach, y + dy * reach, kGunMetal, 2.5);
    // The hands go on last, one on the stock and one just past its end at 8, on the barrel.
    for (const double along : {2.0, 9.0})
    {
        Circle(cr, x + dx * along, y + dy * along, 1.7);
        FillOutlined(cr, kSkin);
    }
}

void DrawWheel(cairo_t* cr)
{
    using namespace kit_painting;
    Circle(cr, 16.0, 16.0, 13.0);
    Stroke(cr, kDarkWood, 4.0);
    Circle(cr, 16.0, 16.0, 14.8);
    Stroke(cr, kOutline, 0.8);
    for (int32_t spoke = 0; spoke < 6; ++spoke)
    {
        const double angle = spoke * kPi / 3.0;
        // The spokes end at radius 12, inside the rim's band of 11 to 15, so they meet it without
        // a gap. Six of them make the wheel look the same after every 60 degrees of turn.
        Line(cr, 16.0, 16.0, 16.0 + 12.0 * std::cos(angle), 16.0 + 12.0 * std::sin(angle), kWood, 2.2);
    }
    Circle(cr, 16.0, 16.0, 3.5);
    FillOutlined(cr, kGold);
}

void DrawConditionStrip(cairo_t* cr, ConditionStrip strip)
{
    using namespace kit_painting;
    // Twelve a strip, every other one lower, so that the strip's copies continue the pattern.
    for (int32_t index = 0; index < 12; ++index)
    {
        // The next copy's first mark falls one step after this strip's last, and an even count
        // keeps high and low alternating across the seam.
        const double x = 5.0 + index * (kKitConditionStripWidth / 12.0);
        const double y = index % 2 == 0 ? 4.5 : 11.0;
        if (strip == ConditionStrip::Snow)
        {
            Circle(cr, x, y, 2.2);
            FillOutlined(cr, kHighlight);
        }
        else
        {
            Line(cr, x + 2.0, y - 3.5, x - 1.0, y + 3.5, kWater, 1.6);
        }
    }
}

void DrawFieldPicture(cairo_t* cr, FieldPicture picture)
{
    // The index is not checked, so the value must be one of the table's pictures.
    kit_painting::kFieldDrawings[static_cast<int32_t>(picture)](cr);
}
