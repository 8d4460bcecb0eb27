/*
 * Fills the input manager's axis list with the built-in set. Keyboard and mouse axes come first,
 * then joystick axes that repeat the names Horizontal, Vertical, Fire1 to Fire3 and Jump, and last
 * the Submit and Cancel buttons for the UI. Each axis is appended with default settings and then
 * shaped by one of the Make functions.
 */
#include "Runtime/player/input/InputManager.h"

namespace
{
// Appends an axis of that name with the constructor's defaults and answers it for its set-up.
InputAxis& AppendAxis(InputManager::AxisList& axes, const char* name)
{
    axes.emplace_back(name);
    // Callers finish with this reference before the next append, so it need not survive the list
    // growing.
    return axes.back();
}
} // namespace

void InputManager::MakeDefaultAxes()
{
    // The order is positive, negative, then the alternatives: right or d drives the value toward
    // 1, left or a toward -1.
    AppendAxis(m_Axes, "Horizontal")
        .MakeKeyAxis(KeyNameToCode("right"), KeyNameToCode("left"), KeyNameToCode("d"), KeyNameToCode("a"));
    AppendAxis(m_Axes, "Vertical")
        .MakeKeyAxis(KeyNameToCode("up"), KeyNameToCode("down"), KeyNameToCode("w"), KeyNameToCode("s"));
    AppendAxis(m_Axes, "Fire1").MakeButton(KeyNameToCode("left ctrl"), KeyNameToCode("mouse 0"));
    AppendAxis(m_Axes, "Fire2").MakeButton(KeyNameToCode("left alt"), KeyNameToCode("mouse 1"));
    AppendAxis(m_Axes, "Fire3").MakeButton(KeyNameToCode("left shift"), KeyNameToCode("mouse 2"));
    AppendAxis(m_Axes, "Jump").MakeButton(KeyNameToCode("space"), kNoKeyCode);
    AppendAxis(m_Axes, "Mouse X").MakeMouseAxis(0);
    AppendAxis(m_Axes, "Mouse Y").MakeMouseAxis(1);
    // Index 2 has no case of its own in the mouse update and so reads the vertical scroll.
    AppendAxis(m_Axes, "Mouse ScrollWheel").MakeMouseAxis(2);
    AppendAxis(m_Axes, "Horizontal").MakeJoystickAxis(0);
    InputAxis& vertical = AppendAxis(m_Axes, "Vertical");
    vertical.MakeJoystickAxis(1);
    // The joystick rows hold vertical readings negated, so a stick pushed up reads positive here.
    vertical.SetInvert(true);
    AppendAxis(m_Axes, "Fire1").MakeButton(KeyNameToCode("joystick button 0"), kNoKeyCode);
    AppendAxis(m_Axes, "Fire2").MakeButton(KeyNameToCode("joystick button 1"), kNoKeyCode);
    AppendAxis(m_Axes, "Fire3").MakeButton(KeyNameToCode("joystick button 2"), kNoKeyCode);
    AppendAxis(m_Axes, "Jump").MakeButton(KeyNameToCode("joystick button 3"), kNoKeyCode);
    AddDefaultUIAxes(m_Axes);
}

// Works on the list it is given and does not look for existing entries, so a second call on the
// same list adds duplicates.
void InputManager::AddDefaultUIAxes(AxisList& axes)
{
    AppendAxis(axes, "Submit").MakeButton(KeyNameToCode("return"), KeyNameToCode("joystick button 0"));
    // A button axis holds just two keys, so four Submit keys need two axes of the same name.
    AppendAxis(axes, "Submit").MakeButton(KeyNameToCode("enter"), KeyNameToCode("space"));
    AppendAxis(axes, "Cancel").MakeButton(KeyNameToCode("escape"), KeyNameToCode("joystick button 1"));
}
