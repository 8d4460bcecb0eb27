#pragma once

namespace SpriteUI
{
// The names of the panels' transitions: the four show transitions of every panel (in show mode order), then
// the interactive panel's five state transitions (over to normal, dragging to normal, normal to over,
// dragging to over, to dragging).
namespace PanelTexts
{
constexpr const char* kShowTransitionNames[] = {"Bring In Forward", "Bring In Back", "Dismiss Forward",
                                                "Dismiss Back"};
constexpr const char* kStateTransitionNames[] = {"Over to Normal", "Dragging to Normal", "Normal to Over",
                                                 "Dragging to Over", "To Dragging"};
// The panel manager's warning when no panel has the index asked for, followed by the index.
constexpr const char* kNoPanelOfIndex = "UIPanelManager: no panel has the index ";
} // namespace PanelTexts
} // namespace SpriteUI
