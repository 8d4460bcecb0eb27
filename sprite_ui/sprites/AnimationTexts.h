#pragma once

namespace SpriteUI
{
// The frame animations' texts: the out-of-range message of a frame index, the failed frame conversion of a
// definition and the playback errors of a lookup by index or name (the index or name between the halves).
namespace AnimationTexts
{
constexpr const char* kIndexOutOfRange = "Index was outside the bounds of the array.";
constexpr const char* kFrameTotalBelowOne = "A frame animation needs at least one frame.";
// Followed by the animation's name and the failure.
constexpr const char* kFrameBuildFailed = "UVAnimation: building the frames of \"";
constexpr const char* kFrameBuildFailedMiddle = "\" failed: ";
constexpr const char* kMissingFrameObjectBefore = "the frame object at index ";
constexpr const char* kMissingFrameObjectAfter = " is missing.";
// PlayAnim (index, frame) and the reversed forms: before and after the index.
constexpr const char* kNoAnimationAtIndexBefore = "ERROR: Animation index ";
constexpr const char* kNoAnimationAtIndexAfter = " is out of bounds!";
// PlayAnim (index): before the index, then before the game object's name.
constexpr const char* kNoAnimationAtIndexOn = " is out of bounds on the sprite on \"";
constexpr const char* kNoAnimationAtIndexOnAfter = "\"!";
// A lookup by name: before and after the name.
constexpr const char* kNoAnimationNamedBefore = "ERROR: Animation \"";
constexpr const char* kNoAnimationNamedAfter = "\" not found!";
// A super sprite part whose animation is missing: before the animation's name, between it and the sprite's
// object name, and after.
constexpr const char* kPartAnimationMissingBefore = "SuperSpriteAnimPart: no animation named \"";
constexpr const char* kPartAnimationMissingMiddle = "\" on the sprite of \"";
constexpr const char* kPartAnimationMissingAfter = "\".";
// The name of the pump's own game object.
constexpr const char* kPumpObjectName = "SpriteAnimationPump";
} // namespace AnimationTexts
} // namespace SpriteUI
