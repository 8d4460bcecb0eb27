#pragma once
#include "game/state/SceneNames.h"

#include <string_view>

// The player actors' fixed texts: the click button, the facing and idle-aim animations, the named flags,
// the log lines and the scene the finished practice loads.
namespace Morrowcart::ActorTexts
{
// The virtual button whose press walks the actor to the mouse.
inline constexpr std::string_view kWalkButton = "Fire1";

// The nine aim facings A0 to A8: A0 along the facing axis (up), each next one 22.5 degrees further, A8
// the opposite (down). A0, A2, A4, A6 and A8 are the field body's five facing animations.
inline constexpr std::string_view kAimFacings[9] = {"Face0", "Aim1",  "Face1", "Aim3", "Face2",
                                                    "Aim5",  "Face3", "Aim7",  "Face4"};
// Played while the standing actor holds no aim.
inline constexpr std::string_view kIdleAim = "AimIdle";

// The named flags of the set-up: a quicker walk and a 90 % chance of a shot consuming ammunition.
inline constexpr std::string_view kQuickStepFlag = "QuickStep";
inline constexpr std::string_view kSaverFlag = "ShotSaver";

// An item taken: the line, then the item's tally kind.
inline constexpr std::string_view kItemReceived = "Item received";

// The helper's animations: the carrying set C0 to C4 (the walking set is the field body's "Face0" to
// "Face4"), the hand's H1 to H4, the body's throws T0 to T9 and the pose once it is put out of action.
inline constexpr std::string_view kCarryFacings[5] = {"CarryUp", "CarryUpDiagonal", "CarrySide",
                                                      "CarryDownDiagonal", "CarryDown"};
inline constexpr std::string_view kHandPoses[4] = {"Hand1", "Hand2", "Hand3", "Hand4"};
inline constexpr std::string_view kThrowPoses[10] = {"Throw0", "Throw1", "Throw2", "Throw3", "Throw4",
                                                     "Throw5", "Throw6", "Throw7", "Throw8", "Throw9"};
inline constexpr std::string_view kHelperDown = "Fallen";

// The pointer-steered actor beaten.
inline constexpr std::string_view kPointerDefeated = "The pointer actor is beaten";

// Loaded once the practice's last collection is made.
inline constexpr std::string_view kPracticeEndScene = SceneNames::kSetup;
} // namespace Morrowcart::ActorTexts
