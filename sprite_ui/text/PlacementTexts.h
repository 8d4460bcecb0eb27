#pragma once

namespace SpriteUI
{
// The screen placement's texts: the class of the component whose render camera it takes, the message its
// object's components get after each placement, and its two errors, each joined around names.
namespace PlacementTexts
{
constexpr const char* kCameraUserTypeName = "SpriteRoot";
constexpr const char* kPlacedMessage = "OnScreenPlacementChanged";
// No camera to place by: around the object's name.
constexpr const char* kNoCameraBefore = "KitScreenPlacement: the object \"";
constexpr const char* kNoCameraAfter = "\" has no camera to place it by; it stays where it is.";
// A loop of relative objects: the placement's object, then the relative object that closes the loop.
constexpr const char* kLoopBefore = "KitScreenPlacement: placing \"";
constexpr const char* kLoopBetween = "\" relative to \"";
constexpr const char* kLoopAfter =
    "\" would make a loop of relative objects; the relative object is cleared.";
} // namespace PlacementTexts
} // namespace SpriteUI
