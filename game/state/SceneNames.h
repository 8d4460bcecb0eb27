#pragma once
#include <string_view>

// The game's scenes by role. Each name is a level of the default data folder's build list (written by
// tools/datafolder), and every scene the game loads is named through this table: the texts of the screens,
// the flow and the field refer to it.
namespace Morrowcart::SceneNames
{
// The levels, in the order of the build list.
inline constexpr std::string_view kBoot = "Boot";
inline constexpr std::string_view kTitle = "Menu";
inline constexpr std::string_view kHub = "Hub";
inline constexpr std::string_view kCamp = "Camp";
inline constexpr std::string_view kTravel = "Run";
inline constexpr std::string_view kEncounter = "Encounter";
inline constexpr std::string_view kInterlude = "Interlude";
// The run end's three levels: after records of kinds 2, 3, 10 and 14 (the launch screens), after any other
// record in a field, and after any other record elsewhere.
inline constexpr std::string_view kLevelL3 = "Road";
inline constexpr std::string_view kLevelL2 = "FieldEnd";
inline constexpr std::string_view kArcade = "Arcade";
inline constexpr std::string_view kLevelL1 = "Launch";
inline constexpr std::string_view kRunEnd = "GameOver";
inline constexpr std::string_view kCrossing = "Crossing";
inline constexpr std::string_view kFishing = "Fishing";

// Roles that name one of the levels above.
// Leaving an entry that opens a scene on leaving, and the offers' departure: the crossing.
inline constexpr std::string_view kDeparture = kCrossing;
// The stop's activity: the fishing pond, whose boards count the chosen hours down.
inline constexpr std::string_view kActivity = kFishing;
// The set-up screens lie in the title, which opens on the set-up panel of the resume point.
inline constexpr std::string_view kSetup = kTitle;
// The field where the stage start's kind-7 record plays.
inline constexpr std::string_view kRecord = kLevelL3;
// The run controller's detour, which nothing sets off: the field.
inline constexpr std::string_view kDetour = kLevelL3;
} // namespace Morrowcart::SceneNames
