#pragma once
#include <string_view>

// The boss's fixed texts: its attack animations, its three stunned looks (facing up, facing down, the rest)
// and the crowded field's error.
namespace Morrowcart::BossTexts
{
inline constexpr std::string_view kAttackAnim = "Attack";
inline constexpr std::string_view kAttackEndAnim = "AttackEnd";
inline constexpr std::string_view kStunnedUpAnim = "StunnedUp";
inline constexpr std::string_view kStunnedDownAnim = "StunnedDown";
inline constexpr std::string_view kStunnedSideAnim = "StunnedSide";
inline constexpr std::string_view kCrowdedFieldError =
    "The boss found no free point for its projectile and takes the last one drawn.";
} // namespace Morrowcart::BossTexts
