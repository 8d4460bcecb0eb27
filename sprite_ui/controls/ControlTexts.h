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
// The button's state animation names (also the state names its layer sprites are asked for), in the order of
// its states: Normal, Over, Pressed, Disabled.
constexpr const char* kButtonStateNames[] = {"Normal", "Over", "Active", "Disabled"};
// The names of the transitions into a state, by the state the button comes from (Normal, Over, Pressed,
// Disabled).
constexpr const char* kFromStateNames[] = {"From Normal", "From Over", "From Active", "From Disabled"};
// The toggle's default states (a first state, then the disabled look named as the button's), the names of its
// transitions into an ordinary state and into the disabled state, and the suffix of a state's over variant.
constexpr const char* kToggleFirstStateName = "On";
constexpr const char* kToggleTransitionName = "To State";
constexpr const char* kToggleDisabledTransitionName = "To Disabled";
constexpr const char* kOverLookSuffix = " Over";
// The radio buttons' states (On, Off, Disabled; the disabled name is the button's), the names of the
// transitions into a state by the state the button comes from (the from-Disabled name is the button's), and
// the names its layer sprites are asked for, by radio state (On, Off, Disabled, Over, Pressed: the last three
// are the button's layer state names).
constexpr const char* kRadioStateNames[] = {"On", "Off", "Disabled"};
constexpr const char* kRadioFromStateNames[] = {"From On", "From Off", "From Disabled"};
constexpr const char* kRadioLayerStateNames[] = {"On", "Off", "Disabled", "Over", "Active"};
// The progress bar's state animations (filled, empty), the state names its filled and empty layers are asked
// for, the suffix of its empty part's object name, and the error of a batched bar without a batch manager,
// around the bar's name.
constexpr const char* kProgressStateNames[] = {"Filled", "Empty"};
constexpr const char* kFilledLayerStateName = "Filled";
constexpr const char* kEmptyLayerStateName = "Empty";
constexpr const char* kEmptyPartSuffix = " - Empty Bar";
constexpr const char* kNoBatchManagerBefore = "The progress bar \"";
constexpr const char* kNoBatchManagerAfter =
    "\" is batched without a SpriteBatchManager; its empty part is not batched.";
// The slider's state animations (filled, empty, then the knob's Normal, Over and Pressed) and the suffix of
// its knob's object name; its layer state names, empty part suffix and batching error are the progress bar's.
constexpr const char* kSliderStateNames[] = {"Filled", "Empty", "Knob Normal", "Knob Over", "Knob Active"};
constexpr const char* kKnobSuffix = " - Knob";
// A layer entry that is missing: around the control's name.
constexpr const char* kNullLayerBefore = "The control \"";
constexpr const char* kNullLayerAfter = "\" has an empty layer entry; the entry is skipped.";
// The error of a virtual screen without a mesh collider, joined around its object's name.
constexpr const char* kNoMeshColliderBefore = "The virtual screen \"";
constexpr const char* kNoMeshColliderAfter = "\" has no mesh collider; it maps no pointer.";
} // namespace ControlTexts
} // namespace SpriteUI
