#pragma once

namespace SpriteUI
{
// The input manager's texts: its log lines and the names it asks the engine for.
namespace UIManagerTexts
{
constexpr const char* kSecondManager =
    "UIManager: another UIManager is already the instance; this one is ignored.";
constexpr const char* kNoRayCaster = "UIManager: no camera to cast the ray pointer from.";
constexpr const char* kUnknownPointerSource = "UIManager: unknown pointer source; no pointer is polled.";
// The device model that has eleven touch slots.
constexpr const char* kElevenTouchModel = "iPad";
constexpr const char* kScrollAxis = "Mouse ScrollWheel";
} // namespace UIManagerTexts
} // namespace SpriteUI
