#pragma once
#include "ui_package/controls/Selectable.h"
#include "ui_package/event_system/EventData.h"

namespace UIPackage
{
// The moves of a control that holds a value along one axis (the slider, the scrollbar). A move along the
// axis with nothing to select that way steps the value, back when it runs right to left or top to bottom;
// any other move is the selectable's own navigation, and none while the control is inactive or not
// interactable. Control has IsHorizontal, get_value, get_stepSize, get_reverseValue and Set.
template <typename Control> void StepOrNavigate(Control& control, AxisEventData* eventData)
{
    if (!control.IsActive() || !control.IsInteractable())
    {
        control.Selectable::OnMove(eventData);
        return;
    }
    const bool horizontal = control.IsHorizontal();
    const float forward = control.get_reverseValue() ? -control.get_stepSize() : control.get_stepSize();
    float stepped = 0.0f;
    switch (eventData->moveDir)
    {
    case MoveDirection::Left:
        if (!horizontal || control.FindSelectableOnLeft() != nullptr)
            return control.Selectable::OnMove(eventData);
        stepped = control.get_value() - forward;
        break;
    case MoveDirection::Right:
        if (!horizontal || control.FindSelectableOnRight() != nullptr)
            return control.Selectable::OnMove(eventData);
        stepped = control.get_value() + forward;
        break;
    case MoveDirection::Up:
        if (horizontal || control.FindSelectableOnUp() != nullptr)
            return control.Selectable::OnMove(eventData);
        stepped = control.get_value() + forward;
        break;
    case MoveDirection::Down:
        if (horizontal || control.FindSelectableOnDown() != nullptr)
            return control.Selectable::OnMove(eventData);
        stepped = control.get_value() - forward;
        break;
    default:
        return;
    }
    control.Set(stepped, true);
}

// Automatic navigation finds nothing along the control's own axis, so that those moves step its value: true
// when it leaves out a move that is horizontal or not (moveHorizontal).
inline bool NavigationLeavesOutMove(Selectable& control, bool controlHorizontal, bool moveHorizontal)
{
    return control.m_Navigation.m_Mode == Navigation::Mode::Automatic && controlHorizontal == moveHorizontal;
}
} // namespace UIPackage
