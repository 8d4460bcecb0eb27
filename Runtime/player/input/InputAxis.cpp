/*
 * Turns raw input into an axis value once per frame. The Make functions set up an axis as keys,
 * button, mouse or joystick, and Update picks the matching reader by type. Key axes build on the
 * value of the previous frame, moving it by rate times elapsed time, while mouse and joystick axes
 * compute it afresh. Inversion is applied around the readers, which work on uninverted values
 * throughout.
 */
#include "Runtime/player/input/InputAxis.h"

#include "Runtime/player/input/InputManager.h"

#include <algorithm>

namespace
{
enum MouseAxisIndex : int32_t
{
    kMouseX = 0,
    kMouseY = 1,
    kScrollHorizontal = 3,
    // Index 2 and every index not named above read the vertical scroll.
};

constexpr float kKeyAxisRate = 3.0f;
// At 1000 per second a 0.016 s frame would add 16, which the clamp cuts to 1, so a button is full
// at once; a key axis at rate 3 adds 0.048.
constexpr float kButtonRate = 1000.0f;
constexpr float kMouseSensitivity = 0.1f;
constexpr float kJoystickSensitivity = 1.0f;
constexpr float kJoystickDead = 0.19f;
} // namespace

// Hashes the empty name so that hash and text agree even before a name is set.
InputAxis::InputAxis() : m_NameHash(ComputeStringHash32("")) {}

InputAxis::InputAxis(std::string_view name) : InputAxis()
{
    SetName(name);
}

void InputAxis::SetName(std::string_view name)
{
    m_Name = name;
    m_NameHash = ComputeStringHash32(m_Name.c_str());
}

bool InputAxis::HasName(const char* name, uint32_t nameHash) const
{
    // Different names can share a hash, so the text decides. The caller must pass the hash of this
    // same name, or a true match is missed.
    return m_NameHash == nameHash && std::string_view(m_Name) == std::string_view(name);
}

void InputAxis::MakeKeyAxis(int32_t positive, int32_t negative, int32_t altPositive, int32_t altNegative)
{
    m_PositiveKey = positive;
    m_NegativeKey = negative;
    m_AltPositiveKey = altPositive;
    m_AltNegativeKey = altNegative;
    m_Type = kKeyOrButton;
    m_Sensitivity = kKeyAxisRate;
    m_Gravity = kKeyAxisRate;
    m_Snap = true;
}

void InputAxis::MakeButton(int32_t positive, int32_t altPositive)
{
    m_PositiveKey = positive;
    m_AltPositiveKey = altPositive;
    // Cleared so that an axis that had negative keys before does not keep them.
    m_NegativeKey = kNoKeyCode;
    m_AltNegativeKey = kNoKeyCode;
    m_Type = kKeyOrButton;
    m_Sensitivity = kButtonRate;
    m_Gravity = kButtonRate;
    m_Snap = false;
}

// Gravity, snap and inversion stay as they were; the mouse reader uses neither of the first two.
void InputAxis::MakeMouseAxis(int32_t axis)
{
    m_Type = kMouseMovement;
    m_Axis = axis;
    m_Dead = 0.0f;
    m_Sensitivity = kMouseSensitivity;
}

void InputAxis::MakeJoystickAxis(int32_t axis)
{
    m_Type = kJoystickAxis;
    m_Axis = axis;
    m_Gravity = 0.0f;
    m_Sensitivity = kJoystickSensitivity;
    m_Dead = kJoystickDead;
    m_Snap = false;
    m_Invert = false;
}

void InputAxis::Update(const InputManager& input, float deltaTime)
{
    // An inverted axis keeps its value negated between frames.
    if (m_Invert)
        m_Value = -m_Value;

    switch (m_Type)
    {
    case kJoystickAxis:
        UpdateJoystickAxis(input);
        break;
    case kMouseMovement:
        UpdateMouseAxis(input);
        break;
    case kKeyOrButton:
        UpdateKeyAxis(input, deltaTime);
        break;
    default:
        break;
    }

    if (m_Invert)
    {
        // The raw value was not negated on the way in, because each reader overwrites it.
        m_Value = -m_Value;
        m_RawValue = -m_RawValue;
    }
}

void InputAxis::UpdateJoystickAxis(const InputManager& input)
{
    // The raw value is the reading before sensitivity and dead zone. Past the dead zone the rest
    // is stretched to the full range, so the value starts from 0 without a jump: with dead 0.19, a
    // reading of 0.595 gives 0.405 / 0.81 = 0.5.
    m_RawValue = input.GetJoystickAxis(m_JoystickNumber, m_Axis);
    const float reading = m_Sensitivity * m_RawValue;
    // A dead zone of 1 or more leaves no range to scale into (the scaling would divide by zero or go
    // negative): such an axis reads 0.
    if (!(m_Dead < 1.0f))
        m_Value = 0.0f;
    else if (reading > 1.0f)
        m_Value = 1.0f;
    else if (reading < -1.0f)
        m_Value = -1.0f;
    else if (-m_Dead < reading && reading < m_Dead)
        m_Value = 0.0f;
    else if (reading > 0.0f)
        m_Value = (reading - m_Dead) / (1.0f - m_Dead);
    else
        m_Value = -((-reading - m_Dead) / (1.0f - m_Dead));
}

void InputAxis::UpdateMouseAxis(const InputManager& input)
{
    float movement;
    switch (m_Axis)
    {
    case kMouseX:
        movement = input.GetMouseDelta().x;
        break;
    case kMouseY:
        movement = input.GetMouseDelta().y;
        break;
    case kScrollHorizontal:
        movement = input.GetScrollDelta().x;
        break;
    default:
        movement = input.GetScrollDelta().y;
        break;
    }
    // Neither clamped nor scaled by time: a movement of 30 at sensitivity 0.1 gives 3.
    m_RawValue = movement;
    m_Value = m_Sensitivity * movement;
}

void InputAxis::UpdateKeyAxis(const InputManager& input, float deltaTime)
{
    const bool positive = input.GetKey(m_PositiveKey) || input.GetKey(m_AltPositiveKey);
    const bool negative = input.GetKey(m_NegativeKey) || input.GetKey(m_AltNegativeKey);
    m_RawValue = 0.0f;

    // Opposite keys held together freeze the value where it is, without gravity, while the raw
    // value reads 0.
    if (positive && negative)
        return;
    if (positive)
    {
        // With snap, a reversal spends this frame going to 0 and begins to rise in the next one,
        // though the raw value is already 1.
        if (m_Snap && m_Value < 0.0f)
            m_Value = 0.0f;
        else
        {
            m_Value += deltaTime * m_Sensitivity;
            // While still on the wrong side, gravity helps the reversal: from -0.9 with both rates
            // 3 and a 0.1 s frame, the value goes to -0.6 and then -0.3.
            if (m_Value < 0.0f)
                m_Value += deltaTime * m_Gravity;
        }
        m_Value = std::min(m_Value, 1.0f);
        m_RawValue = 1.0f;
    }
    else if (negative)
    {
        if (m_Snap && m_Value > 0.0f)
            m_Value = 0.0f;
        else
        {
            m_Value -= deltaTime * m_Sensitivity;
            if (m_Value > 0.0f)
                m_Value -= deltaTime * m_Gravity;
        }
        m_Value = std::max(m_Value, -1.0f);
        m_RawValue = -1.0f;
    }
    else
        ApplyGravity(deltaTime);
}

void InputAxis::ApplyGravity(float deltaTime)
{
    // With zero gravity the value stays where it was when the keys were released.
    if (m_Gravity == 0.0f)
        return;
    // The limits at 0 below keep a large step from crossing to the other sign: 0.02 with a step of
    // 0.048 ends at 0, not -0.028.
    const float step = deltaTime * m_Gravity;
    if (m_Value > 0.0f)
        m_Value = std::max(m_Value - step, 0.0f);
    else if (m_Value < 0.0f)
        m_Value = std::min(m_Value + step, 0.0f);
}

void InputAxis::ResetValues()
{
    m_Value = 0.0f;
    m_RawValue = 0.0f;
}
