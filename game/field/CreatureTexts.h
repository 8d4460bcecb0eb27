#pragma once
#include <string_view>

// The animation names of the field's tough, skittish and charging bodies, its crossing walkers, wandering and
// catchable targets and its throwers (content constants every sprite of those creatures has), and their log
// lines.
namespace Morrowcart::CreatureTexts
{
// The tough and the charging body's defeat.
inline constexpr std::string_view kDefeatAnim = "Defeat";
// The skittish body's two looks, one chosen at its start.
inline constexpr std::string_view kLookAnim = "Look";
inline constexpr std::string_view kAltLookAnim = "LookAlt";
// The crossing walker's looks: walking, hit, rising, and standing after it passed above or below its actor.
inline constexpr std::string_view kWalkerWalkAnim = "Walk";
inline constexpr std::string_view kWalkerHitAnim = "Hit";
inline constexpr std::string_view kWalkerRiseAnim = "Rise";
inline constexpr std::string_view kWalkerPassedAboveAnim = "PassedAbove";
inline constexpr std::string_view kWalkerPassedBelowAnim = "PassedBelow";
// A wandering or catchable target that was shot or caught.
inline constexpr std::string_view kDownAnim = "Down";
// The catchable creature's two special looks: rising, and not.
inline constexpr std::string_view kSpecialAnim = "Special";
inline constexpr std::string_view kSpecialLowAnim = "SpecialLow";
// The thrower's idle look and its hit.
inline constexpr std::string_view kThrowerIdleAnim = "Idle";
inline constexpr std::string_view kThrowerHitAnim = "Hit";

// The charging body's contact, before the other object's name.
inline constexpr std::string_view kChargerContactLog = "Charging body touched ";
// The slot helper's draw that found no free slot.
inline constexpr std::string_view kNoFreeSlotError = "The thrower slots are all taken; no thrower is added.";
} // namespace Morrowcart::CreatureTexts
