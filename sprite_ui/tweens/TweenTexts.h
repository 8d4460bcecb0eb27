#pragma once

namespace SpriteUI
{
// The tweens' texts: the pump's game object name, the three change messages broadcast by the transform
// tweens, and the screen-position tween's error, a one-argument format text ("{0}": the object's name).
namespace TweenTexts
{
constexpr const char* kPumpObjectName = "KitAnimationPump";
constexpr const char* kPositionChangedMessage = "OnTweenPositionChanged";
constexpr const char* kRotationChangedMessage = "OnTweenRotationChanged";
constexpr const char* kScaleChangedMessage = "OnTweenScaleChanged";
constexpr const char* kNoScreenPlacementFormat =
    "AnimateScreenPosition: the object \"{0}\" has no KitScreenPlacement; nothing is animated.";
} // namespace TweenTexts
} // namespace SpriteUI
