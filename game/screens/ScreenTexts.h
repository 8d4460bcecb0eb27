#pragma once
#include <array>
#include <string_view>

namespace Morrowcart
{
// The game screens' fixed texts by role: the control hints of the desktop device, the terrain animation
// names, the popup queue's error line and the slide reveal's.
struct ScreenTexts
{
    // The hints shown for the desktop's device kind; the marker in a hint is replaced by the substitute.
    static constexpr std::string_view kHintK0 = "Press [key] to go on";
    static constexpr std::string_view kHintC0 = "Click to choose";
    static constexpr std::string_view kHintD0 = "Use the arrow keys to steer";
    static constexpr std::string_view kHintMarker = "[key]";
    static constexpr std::string_view kHintSubstitute = "Space";

    // The terrain strips' animation per terrain code 0 to 9.
    static constexpr std::array<std::string_view, 10> kTerrainAnimNames = {
        "Plains", "Prairie", "Desert", "Hills", "Forest", "Mountains", "Snow", "River", "Swamp", "Town"};

    // An achievement popup asked for a key that no entry of the avatar list has.
    static constexpr std::string_view kNoAvatarEntry = "AvatarList: no entry for the achievement key";

    // A slide reveal on an object without a sprite; the object's name follows.
    static constexpr std::string_view kMissingSlideSprite = "SlideReveal: no sprite on ";
};
} // namespace Morrowcart
