/*
 * Turns a heading or a direction into the animation role, facing index and mirroring that a field
 * body shows. The heading choosers first pass the angle through ReduceFacingAngle, which puts
 * straight up at 0, right at 90, down at 180 and left at 270, and then test sector bounds in
 * order. The direction choosers scale (x, y) to unit length and compare the size of x with fixed
 * limits instead. The charge chooser does neither and uses the raw angle. Nothing is stored
 * between calls, so a caller has to remember which animation is already running.
 */
#include "game/field/FacingChoosers.h"

#include "game/field/FacingTexts.h"

#include <cmath>

namespace Morrowcart
{
namespace
{
// The direction's unit form; the zero vector at a length of 1e-5 or less.
void NormaliseFacingDirection(float& x, float& y)
{
    const float length = std::sqrt(x * x + y * y);
    // The limit keeps a near-zero direction from being divided by its length; the choosers then
    // see x = 0 and y = 0, which they answer with Up and the left-hand side.
    if (length > 1e-5f)
    {
        x /= length;
        y /= length;
    }
    else
        x = y = 0.0f;
}
} // namespace

std::string_view FacingRoleName(FacingRole role)
{
    // The role's number is the index, without a range check, so kRoleNames must stay in
    // FacingRole's order and a new role needs its name at the same place.
    return FacingTexts::kRoleNames[static_cast<int32_t>(role)];
}

float ReduceFacingAngle(float angle)
{
    // Heading 180 (right) gives 90, and heading 0 (left) gives -90 and then 270. Both ends of the
    // range can come out: 90 gives 0, while 450 gives 360, which the sector choosers take as up,
    // mirrored.
    float a = angle - 90.0f;
    while (a > 360.0f)
        a -= 360.0f;
    while (a < 0.0f)
        a += 360.0f;
    return a;
}

FacingChoice ChooseBodyFacing(float angle)
{
    // A bound belongs to the sector nearer to up on both halves: 22.5 and 337.5 both give BodyA0.
    // The index tells left from right where the role doesn't, so 45 gives BodyA1 with 1 and 315
    // gives BodyA1 with 7.
    const float a = ReduceFacingAngle(angle);
    if (a <= 22.5f)
        return {FacingRole::BodyA0, 0, false};
    if (a <= 67.5f)
        return {FacingRole::BodyA1, 1, false};
    if (a <= 112.5f)
        return {FacingRole::BodyA2, 2, false};
    if (a <= 157.5f)
        return {FacingRole::BodyA3, 3, false};
    if (a <= 180.0f)
        return {FacingRole::BodyA4, 4, false};
    if (a < 202.5f)
        return {FacingRole::BodyA4, 4, true};
    if (a < 247.5f)
        return {FacingRole::BodyA3, 5, true};
    if (a < 292.5f)
        return {FacingRole::BodyA2, 6, true};
    if (a < 337.5f)
        return {FacingRole::BodyA1, 7, true};
    return {FacingRole::BodyA0, 0, true};
}

FacingChoice ChooseThreeWayFacing(float angle)
{
    const float a = ReduceFacingAngle(angle);
    if (a <= 180.0f)
    {
        // Up reaches 45 degrees to each side, side covers the next 90 and down the rest. The index
        // keeps the eight-way numbering, so only 0, 2, 4 and 6 occur.
        if (a <= 45.0f)
            return {FacingRole::Up, 0, false};
        if (a <= 135.0f)
            return {FacingRole::Side, 2, false};
        return {FacingRole::Down, 4, false};
    }
    if (a >= 315.0f)
        return {FacingRole::Up, 0, true};
    if (a >= 225.0f)
        return {FacingRole::Side, 6, true};
    return {FacingRole::Down, 4, true};
}

FacingChoice ChooseEightWayFacing(float angle, bool carrying)
{
    // With heading 180 the plain set gets 90, so Side with index 2, unmirrored. Carrying makes it
    // 360 - 90 = 270, so AltSide with index 6, mirrored.
    const float a = ReduceFacingAngle(carrying ? angle + 180.0f : angle);
    const FacingRole up = carrying ? FacingRole::AltUp : FacingRole::Up;
    const FacingRole upDiagonal = carrying ? FacingRole::AltUpDiagonal : FacingRole::UpDiagonal;
    const FacingRole side = carrying ? FacingRole::AltSide : FacingRole::Side;
    const FacingRole downDiagonal = carrying ? FacingRole::AltDownDiagonal : FacingRole::DownDiagonal;
    const FacingRole down = carrying ? FacingRole::AltDown : FacingRole::Down;
    if (a <= 180.0f)
    {
        if (a <= 22.5f)
            return {up, 0, false};
        if (a <= 67.5f)
            return {upDiagonal, 1, false};
        if (a <= 112.5f)
            return {side, 2, false};
        if (a <= 157.5f)
            return {downDiagonal, 3, false};
        return {down, 4, false};
    }
    if (a >= 337.5f)
        return {up, 0, true};
    if (a >= 292.5f)
        return {upDiagonal, 7, true};
    if (a >= 247.5f)
        return {side, 6, true};
    if (a >= 202.5f)
        return {downDiagonal, 5, true};
    return {down, 4, true};
}

FacingChoice ChooseSixteenWayFacing(float angle, bool walking)
{
    if (walking)
        return ChooseBodyFacing(angle);
    struct Sector
    {
        float rightBound;
        float leftBound;
        FacingRole role;
        int32_t rightIndex;
        int32_t leftIndex;
    };
    // Ordered from up to down, because the first row that matches wins; each left bound is 360
    // less the right one. There are more roles than indices, so an in-between role shares the
    // index of a neighbour: UpNear has 0 and UpSide has 1 or 7.
    static constexpr Sector kSectors[] = {{11.25f, 348.75f, FacingRole::Up, 0, 0},
                                          {33.75f, 326.25f, FacingRole::UpNear, 0, 0},
                                          {56.25f, 303.75f, FacingRole::UpDiagonal, 1, 7},
                                          {78.75f, 281.25f, FacingRole::UpSide, 1, 7},
                                          {101.25f, 258.75f, FacingRole::Side, 2, 6},
                                          {123.75f, 236.25f, FacingRole::DownSide, 2, 6},
                                          {146.25f, 213.75f, FacingRole::DownDiagonal, 3, 5},
                                          {168.75f, 191.25f, FacingRole::DownNear, 3, 5}};
    const float a = ReduceFacingAngle(angle);
    const bool mirrored = a > 180.0f;
    // 40 fails 11.25 and 33.75 and matches 56.25: UpDiagonal, index 1. Its mirror image 320 fails
    // 348.75 and 326.25 and matches 303.75: UpDiagonal, index 7.
    for (const Sector& sector : kSectors)
        if (mirrored ? a >= sector.leftBound : a <= sector.rightBound)
            return {sector.role, mirrored ? sector.leftIndex : sector.rightIndex, mirrored};
    // What no row takes lies between 168.75 and 191.25, the sector round straight down.
    return {FacingRole::Down, 4, mirrored};
}

bool ChooseLookMirror(float angle)
{
    return ReduceFacingAngle(angle) > 180.0f;
}

ChargeFacing ChooseChargeFacing(float angle, bool charging, float clock, float chargeStart, float chargeDelay)
{
    const bool mirrored = !(angle > 0.0f);
    if (!charging)
        return {FacingRole::Walk, mirrored, false};
    // The test is strict: with a start of 10 and a delay of 0.5 the look is still paused at 10.5
    // and runs from the first clock value after it.
    return {FacingRole::Charge, mirrored, !(clock > chargeStart + chargeDelay)};
}

DirectionFacing ChooseDirectionFacing(float x, float y, bool normalSet)
{
    NormaliseFacingDirection(x, y);
    const bool right = x > 0.0f;
    const float t = right ? x : -x;
    FacingRole role;
    int32_t index;
    // On a unit direction, 0.75 lies about 49 degrees off the vertical and 0.25 about 14, so these
    // sectors aren't equal in width. An x of exactly 0 counts as left, so straight up and straight
    // down come out mirrored.
    if (t > 0.75f)
    {
        role = FacingRole::Side;
        index = right ? 2 : 6;
    }
    else if (y >= 0.0f)
    {
        const bool diagonal = t > 0.25f;
        role = diagonal ? FacingRole::UpDiagonal : FacingRole::Up;
        index = diagonal ? (right ? 1 : 7) : 0;
    }
    else
    {
        const bool diagonal = t > 0.25f;
        role = diagonal ? FacingRole::DownDiagonal : FacingRole::Down;
        index = diagonal ? (right ? 3 : 5) : 4;
    }
    if (!normalSet)
    {
        // Indexed by the role's number from Up to Down. The rules above pick only every second
        // role; the entries between them keep the table in step with the enum.
        static constexpr FacingRole kAlternates[] = {
            FacingRole::AltUp,           FacingRole::AltUp,           FacingRole::AltUpDiagonal,
            FacingRole::AltUpDiagonal,   FacingRole::AltSide,         FacingRole::AltSide,
            FacingRole::AltDownDiagonal, FacingRole::AltDownDiagonal, FacingRole::AltDown};
        return {kAlternates[static_cast<int32_t>(role)], index, !right, false};
    }
    const bool restarting = !(right && role == FacingRole::DownDiagonal);
    return {role, index, !right, restarting};
}

TurretFacing ChooseTurretFacing(float x, float y)
{
    NormaliseFacingDirection(x, y);
    const bool right = x > 0.0f;
    const float t = right ? x : -x;
    const bool below = y < 0.0f;
    FacingRole role;
    // (3, 4) becomes (0.6, 0.8) and gives UpNear; (1, -1) has t of about 0.707 and gives
    // DownDiagonal. A y of 0 counts as above.
    if (t > 0.97f)
        role = FacingRole::Side;
    else if (t > 0.90625f)
        role = below ? FacingRole::DownSide : FacingRole::UpSide;
    else if (t > 0.675f)
        role = below ? FacingRole::DownDiagonal : FacingRole::UpDiagonal;
    else if (t > 0.28125f)
        role = below ? FacingRole::DownNear : FacingRole::UpNear;
    else
        role = below ? FacingRole::Down : FacingRole::Up;
    return {role, right};
}
} // namespace Morrowcart
