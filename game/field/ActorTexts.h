#pragma once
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

// Loaded once the practice's last collection is made.
inline constexpr std::string_view kPracticeEndScene = "Setup";
} // namespace Morrowcart::ActorTexts
