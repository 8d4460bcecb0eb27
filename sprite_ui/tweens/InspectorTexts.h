/*
 * Keeps the inspector's wording together as compile-time strings, so that code drawing the fields
 * refers to names instead of literals.
 */
#pragma once

namespace SpriteUI
{
// The tween parameter inspector's labels, toggle texts with their tooltips, button texts and the missing
// placement error (the object's name between its two halves).
namespace InspectorTexts
{
// A constexpr pointer at namespace scope has internal linkage, so several sources can include this
// header without clashing definitions.
constexpr const char* kDelay = "Delay";
constexpr const char* kDuration = "Duration";
constexpr const char* kRepeatDelay = "Repeat delay";
// Matches repeatDelay in KitAnimation::Step, which loads the wait with the delay again when a loop
// starts over.
constexpr const char* kRepeatDelayTip = "Wait the delay again before every repetition of the loop.";
constexpr const char* kPingPong = "Ping-pong";
constexpr const char* kPingPongTip = "Run the loop back and forth instead of restarting it.";
constexpr const char* kEasing = "Easing";
constexpr const char* kMode = "Mode";
constexpr const char* kRestartOnRepeat = "Restart on repeat";
constexpr const char* kRestartOnRepeatTip = "Start every repetition of a By loop from its first start value.";
constexpr const char* kClipName = "Clip";
constexpr const char* kWeight = "Weight";
constexpr const char* kStartColor = "Start colour";
constexpr const char* kEndColor = "End colour";
constexpr const char* kColor = "Colour";
constexpr const char* kChange = "Change";
constexpr const char* kTarget = "Target";
constexpr const char* kStart = "Start";
constexpr const char* kEnd = "End";
constexpr const char* kScale = "Scale";
constexpr const char* kAngles = "Angles";
constexpr const char* kMagnitude = "Magnitude";
constexpr const char* kOscillations = "Oscillations";
constexpr const char* kVolume = "Volume";
constexpr const char* kStartVolume = "Start volume";
constexpr const char* kEndVolume = "End volume";
constexpr const char* kPitch = "Pitch";
constexpr const char* kStartPitch = "Start pitch";
constexpr const char* kEndPitch = "End pitch";
constexpr const char* kUseCurrent = "Use current";
// Use current copies from the subject to the field, and Apply copies the other way.
constexpr const char* kUseCurrentTip = "Copy the subject's current value into the field.";
constexpr const char* kApply = "Apply";
constexpr const char* kApplyTip = "Give the subject the field's value.";
// This half ends with the opening quote and the next begins with the closing one, so the name goes
// in bare: Panel gives The object "Panel" has no KitScreenPlacement, and so on.
constexpr const char* kNoPlacementBefore = "The object \"";
constexpr const char* kNoPlacementAfter =
    "\" has no KitScreenPlacement; its screen position cannot be edited.";
} // namespace InspectorTexts
} // namespace SpriteUI
