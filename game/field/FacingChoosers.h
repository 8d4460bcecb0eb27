#pragma once
#include <cstdint>
#include <string_view>

// The facing choosers of the field's bodies: pure functions of a heading (degrees, the angle of a direction
// (x, y) being atan2(y, -x)) or of a direction, and of a few flags of the body. Each answers the animation
// role to play, the facing index where its rule writes one (0 up, 1 up-diagonal right, 2 side right,
// 3 down-diagonal right, 4 down, 5 down-diagonal left, 6 side left, 7 up-diagonal left) and whether the body
// is mirrored (turned 180 degrees about its vertical axis, for the left-facing half).
namespace Morrowcart
{
// The animation roles, from straight up to straight down as drawn facing right, then the alternate set.
enum class FacingRole : int32_t
{
    Up,
    UpNear,
    UpDiagonal,
    UpSide,
    Side,
    DownSide,
    DownDiagonal,
    DownNear,
    Down,
    AltUp,
    AltUpDiagonal,
    AltSide,
    AltDownDiagonal,
    AltDown,
    // The field body's five animations.
    BodyA0,
    BodyA1,
    BodyA2,
    BodyA3,
    BodyA4,
    // The charging body's two looks.
    Charge,
    Walk,
};

// The animation name of the role (a content constant every sprite of the role's body has).
std::string_view FacingRoleName(FacingRole role);

inline constexpr int32_t kNoFacingIndex = -1;

struct FacingChoice
{
    FacingRole role;
    int32_t index;
    bool mirrored;
};

// angle - 90, reduced by 360 while above 360 and raised by 360 while below 0: 0..180 faces right.
float ReduceFacingAngle(float angle);

// The field body's rule: eight sectors over five animations A0..A4.
FacingChoice ChooseBodyFacing(float angle);
// Rule A: three roles (up, side, down).
FacingChoice ChooseThreeWayFacing(float angle);
// Rule B: eight sectors; carrying turns the heading by 180 before the reduction and takes the alternate set.
FacingChoice ChooseEightWayFacing(float angle, bool carrying);
// Rule C: sixteen sectors over the nine roles while standing; walking, the field body's rule.
FacingChoice ChooseSixteenWayFacing(float angle, bool walking);
// Rule D: the body's look chosen at its start; only the mirror follows the heading.
bool ChooseLookMirror(float angle);

// Rule E: the raw angle, without reduction: mirrored at 0 and below. Charging, the charge look stays paused
// until the clock passes the charge's start plus its delay.
struct ChargeFacing
{
    FacingRole role;
    bool mirrored;
    bool paused;
};
ChargeFacing ChooseChargeFacing(float angle, bool charging, float clock, float chargeStart,
                                float chargeDelay);

// Rule F: from a direction, normalised first; the flag plays the normal set with the restarting play and
// clear the alternate set with the play that leaves a running animation alone; a right-half down-diagonal
// with the flag uses that play on its normal name.
struct DirectionFacing
{
    FacingRole role;
    int32_t index;
    bool mirrored;
    bool restartingPlay;
};
DirectionFacing ChooseDirectionFacing(float x, float y, bool normalSet);

// Rule G: from a direction, normalised first, over the nine roles; the still frame faces right when x > 0.
struct TurretFacing
{
    FacingRole role;
    bool facesRight;
};
TurretFacing ChooseTurretFacing(float x, float y);
} // namespace Morrowcart
