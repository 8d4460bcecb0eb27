/*
 * Collects raw input through its setters, turns it into axis values once a frame in BeginFrame,
 * and answers queries by axis name or key code. Key state lives in three bit sets: the held bits
 * carry over from frame to frame, while the down and up bits record changes and last until
 * EndFrame. The setters therefore belong before BeginFrame, and the queries between BeginFrame and
 * EndFrame. Several axes may share a name, so the named queries go through two common searches
 * that look past the first match.
 */
#include "Runtime/player/input/InputManager.h"

#include "Runtime/foundation/hash/StringHash.h"
#include "Runtime/objects/classes/ClassRecordInitializer.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/serialization/transfer/TransferEntryPoints.h"

#include <cmath>

namespace
{
// Guards the bit sets, because std::bitset throws for a position beyond its size. Code 0 passes,
// but SetKeyState never sets its bit, so asking about it yields false.
bool IsKeyCode(int32_t keyCode)
{
    return keyCode >= 0 && keyCode < kKeyCodeCount;
}

// The reading table is a plain array without bounds checks, so outside access has to pass through
// here. Row 0 is accepted: it can be read like a joystick, but a value written to it lasts only
// until the next BeginFrame rebuilds the row.
bool IsJoystickEntry(int32_t row, int32_t axis)
{
    return row >= 0 && row < InputManager::kJoystickRowCount && axis >= 0 &&
           axis < InputManager::kJoystickAxisCount;
}
} // namespace

InputManager::InputManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Axes(label)
{
    MakeDefaultAxes();
}

void InputManager::CheckConsistency()
{
    Super::CheckConsistency();
    ResetInputAxes();
}

void InputManager::Reset()
{
    Super::Reset();
    // MakeDefaultAxes appends, and the constructor has already filled the list once; without this
    // clear the default axes would be in it twice.
    m_Axes.clear();
    m_CompositionString.clear();
    MakeDefaultAxes();
}

OXLEN_DEFINE_TRANSFER(InputManager)

void InputManager::BeginFrame()
{
    // Has to precede the updates: the axes are handed this manager, and would otherwise find last
    // frame's combined row.
    RebuildCombinedJoystickRow();
    const float deltaTime = GetTimeManager().GetActiveTime().deltaTime;
    for (InputAxis& axis : m_Axes)
        axis.Update(*this, deltaTime);
}

void InputManager::RebuildCombinedJoystickRow()
{
    float* combined = m_JoystickAxes[0];
    // Starting again from 0 lets the row fall back when a stick is released; otherwise the highest
    // reading so far would stick.
    std::fill(combined, combined + kJoystickAxisCount, 0.0f);
    for (int32_t row = 1; row < kJoystickRowCount; ++row)
    {
        for (int32_t axis = 0; axis < kJoystickAxisCount; ++axis)
        {
            const float reading = m_JoystickAxes[row][axis];
            // Compares magnitudes but stores the signed reading. With 0.4, -0.7 and 0.7 on
            // joysticks 1 to 3 the result is -0.7, since the later 0.7 is not strictly larger.
            if (std::fabs(reading) > std::fabs(combined[axis]))
                combined[axis] = reading;
        }
    }
}

// The held bits and joystick readings stay, because they describe a lasting state and the platform
// reports only its changes to SetKeyState.
void InputManager::EndFrame()
{
    m_KeysDown.reset();
    m_KeysUp.reset();
    m_MouseDelta = Vector2f();
    m_ScrollDelta = Vector2f();
    m_InputString.clear();
}

void InputManager::ResetInputAxes()
{
    for (InputAxis& axis : m_Axes)
        axis.ResetValues();
    // A key physically down at this point is forgotten without an up event. Its later release
    // records nothing, while another down report counts as a new press.
    m_KeysHeld.reset();
    m_KeysDown.reset();
    m_KeysUp.reset();
    for (float(&row)[kJoystickAxisCount] : m_JoystickAxes)
        std::fill(row, row + kJoystickAxisCount, 0.0f);
    m_MouseDelta = Vector2f();
    m_ScrollDelta = Vector2f();
}

void InputManager::SetKeyState(int32_t keyCode, bool down)
{
    // Code 0 is no key: setting it would make every axis without a key read as held.
    if (keyCode == kNoKeyCode || !IsKeyCode(keyCode))
        return;
    if (down)
    {
        // The old held bit has to be read before it is overwritten. A press and release between
        // two frames leaves held clear but both down and up set, so neither event is lost.
        if (!m_KeysHeld.test(keyCode))
            m_KeysDown.set(keyCode);
        m_KeysHeld.set(keyCode);
    }
    else
    {
        if (m_KeysHeld.test(keyCode))
            m_KeysUp.set(keyCode);
        m_KeysHeld.reset(keyCode);
    }
}

void InputManager::SetJoystickAxis(int32_t row, int32_t axis, float value)
{
    if (IsJoystickEntry(row, axis))
        m_JoystickAxes[row][axis] = value;
}

float InputManager::GetJoystickAxis(int32_t row, int32_t axis) const
{
    return IsJoystickEntry(row, axis) ? m_JoystickAxes[row][axis] : 0.0f;
}

// The name is hashed once for the whole loop. Readings of 0.3, -0.8 and 0.8 give -0.8: the sign is
// kept and the first of equal magnitudes wins.
template <typename Reading> float InputManager::LargestReading(const char* name, Reading reading) const
{
    const uint32_t hash = ComputeStringHash32(name);
    float largest = 0.0f;
    for (const InputAxis& axis : m_Axes)
    {
        if (!axis.HasName(name, hash))
            continue;
        const float value = reading(axis);
        if (std::fabs(value) > std::fabs(largest))
            largest = value;
    }
    return largest;
}

template <typename Test> bool InputManager::AnyNamedAxis(const char* name, Test test) const
{
    const uint32_t hash = ComputeStringHash32(name);
    for (const InputAxis& axis : m_Axes)
    {
        if (axis.HasName(name, hash) && test(axis))
            return true;
    }
    return false;
}

float InputManager::GetAxis(const char* name) const
{
    return LargestReading(name, [](const InputAxis& axis) { return axis.GetValue(); });
}

float InputManager::GetAxisRaw(const char* name) const
{
    return LargestReading(name, [](const InputAxis& axis) { return axis.GetRawForQuery(); });
}

bool InputManager::GetButton(const char* name) const
{
    return AnyNamedAxis(name, [this](const InputAxis& axis)
                        { return axis.AnyKey([this](int32_t key) { return GetKey(key); }); });
}

bool InputManager::GetButtonDown(const char* name) const
{
    return AnyNamedAxis(name,
                        [this](const InputAxis& axis)
                        {
                            // An axis of another type is turned away before its keys are looked
                            // at, so GetButton can become true for it without GetButtonDown ever
                            // reporting the press.
                            return axis.GetType() == InputAxis::kKeyOrButton &&
                                   axis.AnyKey([this](int32_t key) { return GetKeyDown(key); });
                        });
}

bool InputManager::GetButtonUp(const char* name) const
{
    return AnyNamedAxis(name,
                        [this](const InputAxis& axis)
                        {
                            return axis.GetType() == InputAxis::kKeyOrButton &&
                                   axis.AnyKey([this](int32_t key) { return GetKeyUp(key); });
                        });
}

bool InputManager::GetKey(int32_t keyCode) const
{
    return IsKeyCode(keyCode) && (m_KeysHeld.test(keyCode) || m_KeysDown.test(keyCode));
}

bool InputManager::GetKeyDown(int32_t keyCode) const
{
    return IsKeyCode(keyCode) && m_KeysDown.test(keyCode);
}

bool InputManager::GetKeyUp(int32_t keyCode) const
{
    return IsKeyCode(keyCode) && m_KeysUp.test(keyCode);
}

InputManager& GetInputManager()
{
    // The cast is unchecked, so the slot must already hold an InputManager.
    return static_cast<InputManager&>(GetManagerFromTable(kInputManagerSlot));
}

void RegisterInputManagerClass()
{
    RegisterClassOf<InputManager>(&CreateKeyNameMap, nullptr, &DestroyKeyNameMap);
}
