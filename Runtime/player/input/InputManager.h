#pragma once
#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/classes/DeclareClass.h"
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/player/input/InputAxis.h"
#include "Runtime/player/input/KeyNames.h"

#include <bitset>
#include <cstdint>
#include <string_view>

// The process-wide input state (the global manager of managers-table slot 1): key states by key code, the
// mouse and scroll movement and the mouse position the platform writes, joystick axis readings, and the
// virtual axes that turn them into smoothed values once per frame.
//
// Per frame: the platform sets key states, joystick readings and the mouse fields; BeginFrame updates the
// axes; scripts query during the frame; EndFrame forgets the keys that went down or up and the movement.
// A key counts as held while its held bit or its down-this-frame bit is set, so a key that went down and up
// between two frames still reads as held in the next.
//
// Stored form (version 2): the base, then "m_Axes", the axes in order. Reading data of version 1 or less
// by name appends the three UI axes afterwards.
class InputManager : public GlobalGameManager
{
    OXLEN_CLASS(InputManager, GlobalGameManager)

public:
    // Row 0 holds all joysticks combined, rows 1 to 11 the joysticks 1 to 11.
    static constexpr int32_t kJoystickRowCount = 12;
    static constexpr int32_t kJoystickAxisCount = 20;

    using AxisList = dynamic_array<InputAxis>;
    using KeyBits = std::bitset<kKeyCodeCount>;

    // The default axes, no key held, zero movement and readings, mouse simulated with touches.
    InputManager(MemoryLabel label, ObjectCreationMode mode);

    // Resting axes (ResetInputAxes).
    void CheckConsistency() override;
    // Only the default axes, and no composition text.
    void Reset() override;

    OXLEN_DECLARE_TRANSFER

    // Appends the fifteen default axes (movement, fire, jump, mouse and joystick axes), then the UI axes.
    // The list is expected to be empty.
    void MakeDefaultAxes();
    // Appends "Submit", "Submit" and "Cancel" after whatever the list holds.
    static void AddDefaultUIAxes(AxisList& axes);

    // The player loop's input step: rebuilds joystick row 0 from rows 1 to 11 (the larger magnitude wins, the
    // lower joystick on ties), then updates every axis in order with the active clock's delta time.
    void BeginFrame();
    // Forgets the keys that went down or up, the mouse and scroll movement and the typed text.
    void EndFrame();
    // Every axis, key state, joystick reading and movement back to 0; the mouse position stays.
    void ResetInputAxes();

    // A key went down or up. Repeating the current state records nothing. Codes outside 1 to 569 are
    // ignored (0 is no key).
    void SetKeyState(int32_t keyCode, bool down);
    // One joystick reading; a row or axis outside the table is ignored.
    void SetJoystickAxis(int32_t row, int32_t axis, float value);
    // 0 outside the table.
    float GetJoystickAxis(int32_t row, int32_t axis) const;

    // The value of the axis of that name with the largest magnitude (the earliest on ties); 0 when none.
    float GetAxis(const char* name) const;
    // The same over the raw values of key axes and the values of mouse and joystick axes.
    float GetAxisRaw(const char* name) const;
    // Whether an axis of that name, of any type, has one of its keys held.
    bool GetButton(const char* name) const;
    // Whether a key axis of that name has one of its keys down (or up) this frame.
    bool GetButtonDown(const char* name) const;
    bool GetButtonUp(const char* name) const;
    bool GetAnyKeyDown() const { return m_KeysDown.any(); }

    // Key by code: held (held or down this frame), down this frame, up this frame; false outside the codes.
    bool GetKey(int32_t keyCode) const;
    bool GetKeyDown(int32_t keyCode) const;
    bool GetKeyUp(int32_t keyCode) const;

    AxisList& GetAxes() { return m_Axes; }
    const AxisList& GetAxes() const { return m_Axes; }

    // Written directly by the platform's touch intake: pixels, origin at the bottom-left corner.
    const Vector2f& GetMousePosition() const { return m_MousePosition; }
    void SetMousePosition(const Vector2f& position) { m_MousePosition = position; }
    const Vector2f& GetMouseDelta() const { return m_MouseDelta; }
    void SetMouseDelta(const Vector2f& delta) { m_MouseDelta = delta; }
    // Horizontal, then vertical.
    const Vector2f& GetScrollDelta() const { return m_ScrollDelta; }
    void SetScrollDelta(const Vector2f& delta) { m_ScrollDelta = delta; }

    const EngineString& GetInputString() const { return m_InputString; }
    void SetInputString(std::string_view text) { m_InputString = text; }
    const EngineString& GetCompositionString() const { return m_CompositionString; }
    void SetCompositionString(std::string_view text) { m_CompositionString = text; }
    const Vector2f& GetCompositionCursorPosition() const { return m_CompositionCursorPosition; }
    void SetCompositionCursorPosition(const Vector2f& position) { m_CompositionCursorPosition = position; }
    int32_t GetIMECompositionMode() const { return m_IMECompositionMode; }
    void SetIMECompositionMode(int32_t mode) { m_IMECompositionMode = mode; }

    // A GUI text field has keyboard focus.
    bool GetTextFieldInput() const { return m_TextFieldInput; }
    void SetTextFieldInput(bool focused) { m_TextFieldInput = focused; }
    // Set when the application is asked to quit; a script may cancel it in "OnApplicationQuit".
    bool GetQuitRequested() const { return m_QuitRequested; }
    void RequestQuit() { m_QuitRequested = true; }
    // A script's answer to the quit notification: the player keeps running.
    void CancelQuit() { m_QuitRequested = false; }
    // Touches drive the mouse buttons and movement; always true in the player.
    bool GetSimulateMouseWithTouches() const { return m_SimulateMouseWithTouches; }

private:
    // The strictly larger magnitude of the named axes' readings, starting from 0.
    template <typename Reading> float LargestReading(const char* name, Reading reading) const;
    template <typename Test> bool AnyNamedAxis(const char* name, Test test) const;
    void RebuildCombinedJoystickRow();

    AxisList m_Axes;
    KeyBits m_KeysHeld;
    KeyBits m_KeysDown;
    KeyBits m_KeysUp;
    Vector2f m_MouseDelta;
    Vector2f m_ScrollDelta;
    Vector2f m_MousePosition;
    float m_JoystickAxes[kJoystickRowCount][kJoystickAxisCount] = {};
    EngineString m_InputString;
    EngineString m_CompositionString;
    Vector2f m_CompositionCursorPosition;
    bool m_TextFieldInput = false;
    int32_t m_IMECompositionMode = 0;
    bool m_QuitRequested = false;
    bool m_SimulateMouseWithTouches = true;
};

template <typename TransferFunction> void InputManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Axes, "m_Axes", kInputAxisFieldMetaFlags);
    // Data stored before the UI axes existed lacks them.
    if (transfer.IsVersionSmallerOrEqual(1))
        AddDefaultUIAxes(m_Axes);
}

// The manager of managers-table slot 1.
InputManager& GetInputManager();

void RegisterInputManagerClass();
