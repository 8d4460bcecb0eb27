#pragma once
#include "Runtime/foundation/hash/StringHash.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/player/input/KeyNames.h"
#include "Runtime/serialization/typetree/CommonStringBuffer.h"

#include <cstdint>
#include <string_view>

class InputManager;

// One named virtual axis: keys or buttons, mouse movement, or a joystick axis, turned once per frame into a
// smoothed value and a raw reading. Several axes may share a name; the manager's queries combine them.
//
// Stored form (version 3): the name, the two descriptive names, the four keys by key name, gravity, dead,
// sensitivity, snap, invert, alignment, type, axis and joystick number.
class InputAxis
{
public:
    enum Type : int32_t
    {
        kKeyOrButton = 0,
        kMouseMovement = 1,
        kJoystickAxis = 2,
    };

    static constexpr float kDefaultDead = 0.001f;
    static constexpr float kDefaultSensitivity = 0.1f;

    InputAxis();
    explicit InputAxis(std::string_view name);

    static const char* GetTypeString() { return "InputAxis"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer);

    // Sets the name and its hash.
    void SetName(std::string_view name);
    const EngineString& GetName() const { return m_Name; }
    uint32_t GetNameHash() const { return m_NameHash; }
    // Compares the hash first, then the text.
    bool HasName(const char* name, uint32_t nameHash) const;

    // The four keys, type 0, sensitivity 3, gravity 3, snap.
    void MakeKeyAxis(int32_t positive, int32_t negative, int32_t altPositive, int32_t altNegative);
    // The positive and alt positive keys (the negative ones 0), type 0, sensitivity and gravity 1000, no
    // snap.
    void MakeButton(int32_t positive, int32_t altPositive);
    // Type 1 reading the given mouse axis, dead 0, sensitivity 0.1.
    void MakeMouseAxis(int32_t axis);
    // Type 2 reading the given joystick axis, gravity 0, sensitivity 1, dead 0.19, neither snap nor invert.
    void MakeJoystickAxis(int32_t axis);

    // Once per frame: the new value and raw value from the manager's input state, dt seconds after the last.
    void Update(const InputManager& input, float deltaTime);
    // Moves the value toward 0 by dt × gravity, stopping exactly at 0.
    void ApplyGravity(float deltaTime);

    float GetValue() const { return m_Value; }
    float GetRawValue() const { return m_RawValue; }
    // What the raw axis query answers: the raw value of a key axis, the value of a mouse or joystick axis.
    float GetRawForQuery() const { return m_Type == kKeyOrButton ? m_RawValue : m_Value; }
    // Value and raw value back to 0.
    void ResetValues();

    // Whether one of the four keys satisfies the test.
    template <typename KeyTest> bool AnyKey(KeyTest test) const
    {
        return test(m_PositiveKey) || test(m_NegativeKey) || test(m_AltPositiveKey) || test(m_AltNegativeKey);
    }

    int32_t GetPositiveKey() const { return m_PositiveKey; }
    int32_t GetNegativeKey() const { return m_NegativeKey; }
    int32_t GetAltPositiveKey() const { return m_AltPositiveKey; }
    int32_t GetAltNegativeKey() const { return m_AltNegativeKey; }

    int32_t GetType() const { return m_Type; }
    int32_t GetAxis() const { return m_Axis; }
    int32_t GetJoystickNumber() const { return m_JoystickNumber; }
    float GetGravity() const { return m_Gravity; }
    float GetDead() const { return m_Dead; }
    float GetSensitivity() const { return m_Sensitivity; }
    bool GetSnap() const { return m_Snap; }
    bool GetInvert() const { return m_Invert; }
    const EngineString& GetDescriptiveName() const { return m_DescriptiveName; }
    const EngineString& GetDescriptiveNegativeName() const { return m_DescriptiveNegativeName; }

    void SetJoystickNumber(int32_t joystick) { m_JoystickNumber = joystick; }
    void SetGravity(float gravity) { m_Gravity = gravity; }
    void SetDead(float dead) { m_Dead = dead; }
    void SetSensitivity(float sensitivity) { m_Sensitivity = sensitivity; }
    void SetSnap(bool snap) { m_Snap = snap; }
    void SetInvert(bool invert) { m_Invert = invert; }
    void SetDescriptiveName(std::string_view text) { m_DescriptiveName = text; }
    void SetDescriptiveNegativeName(std::string_view text) { m_DescriptiveNegativeName = text; }

private:
    void UpdateKeyAxis(const InputManager& input, float deltaTime);
    void UpdateMouseAxis(const InputManager& input);
    void UpdateJoystickAxis(const InputManager& input);

    // A key is stored by its name: the code's name on write, the name's code on read.
    template <typename TransferFunction>
    static void TransferKey(TransferFunction& transfer, int32_t& key, const char* name);

    EngineString m_Name;
    uint32_t m_NameHash;
    EngineString m_DescriptiveName;
    EngineString m_DescriptiveNegativeName;
    int32_t m_PositiveKey = kNoKeyCode;
    int32_t m_NegativeKey = kNoKeyCode;
    int32_t m_AltPositiveKey = kNoKeyCode;
    int32_t m_AltNegativeKey = kNoKeyCode;
    int32_t m_JoystickNumber = 0;
    int32_t m_Type = kKeyOrButton;
    float m_Value = 0.0f;
    float m_RawValue = 0.0f;
    int32_t m_Axis = 0;
    float m_Gravity = 0.0f;
    float m_Dead = kDefaultDead;
    float m_Sensitivity = kDefaultSensitivity;
    bool m_Snap = false;
    bool m_Invert = false;
};

// The meta flags the stored trees carry on the key names, the sensitivity and the type (and on the
// manager's axis list).
constexpr uint32_t kInputAxisFieldMetaFlags = 0x800;

template <typename TransferFunction>
void InputAxis::TransferKey(TransferFunction& transfer, int32_t& key, const char* name)
{
    EngineString text;
    if constexpr (TransferFunction::IsWriting())
        text = KeyCodeToName(key);
    transfer.Transfer(text, name, kInputAxisFieldMetaFlags);
    if constexpr (TransferFunction::IsReading())
    {
        if (transfer.WasLastFieldRead())
            key = KeyNameToCode(text);
    }
}

template <typename TransferFunction> void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(3);
    transfer.Transfer(m_Name, CommonString("m_Name"));
    m_NameHash = ComputeStringHash32(m_Name.c_str());
    transfer.Transfer(m_DescriptiveName, "descriptiveName");
    transfer.Transfer(m_DescriptiveNegativeName, "descriptiveNegativeName");
    TransferKey(transfer, m_NegativeKey, "negativeButton");
    TransferKey(transfer, m_PositiveKey, "positiveButton");
    TransferKey(transfer, m_AltNegativeKey, "altNegativeButton");
    TransferKey(transfer, m_AltPositiveKey, "altPositiveButton");
    transfer.Transfer(m_Gravity, "gravity");
    transfer.Transfer(m_Dead, "dead");
    transfer.Transfer(m_Sensitivity, "sensitivity", kInputAxisFieldMetaFlags);
    transfer.Transfer(m_Snap, "snap");
    transfer.Transfer(m_Invert, "invert");
    transfer.Align();
    transfer.Transfer(m_Type, "type", kInputAxisFieldMetaFlags);
    transfer.Transfer(m_Axis, "axis");
    transfer.Transfer(m_JoystickNumber, "joyNum");
}
