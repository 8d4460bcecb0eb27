#pragma once

namespace SpriteUI
{
// The texts the controls use: the state text that keeps a control's text, the drag-and-drop message, the text
// child's object name, the observer's tag and its two messages, and the two warnings of a text that cannot be
// shown, each joined around the control's name.
namespace ControlTexts
{
constexpr const char* kKeepTextMarker = "[keep text]";
constexpr const char* kDragDropMessage = "OnKitDragDrop";
constexpr const char* kTextChildName = "control_text";
constexpr const char* kObserverTag = "GameController";
constexpr const char* kControlEnabledMessage = "OnKitControlEnabled";
constexpr const char* kControlDisabledMessage = "OnKitControlDisabled";
constexpr const char* kNoManagerBefore = "The control \"";
constexpr const char* kNoManagerAfter = "\" cannot show its text: the scene has no UIManager.";
constexpr const char* kNoFontBefore = "The control \"";
constexpr const char* kNoFontAfter = "\" cannot show its text: the UIManager has no default font.";
} // namespace ControlTexts
} // namespace SpriteUI
