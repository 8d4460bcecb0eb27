/*
 * Reads keys and joystick axes through a player's bindings and turns them into events, direction
 * vectors and answers to queries. LoadProfile or SetJoystick fills the binding lists and files the
 * bindings by action; UpdateButtons and UpdateAxes then walk the lists and call the handlers,
 * while the GetAction methods look up the filed entries. UpdateButtons also keeps the state on
 * each axis binding that later queries read, and its stick flags depend on the aim vector that
 * UpdateAxes last stored. The used flag gathers activity until ClearUsed resets it.
 */
#include "game/input/PlayerKeyMap.h"

#include "game/input/InputTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/input/Input.h"
#include "script_api/math/Mathf.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// These are the values of a binding's direction field. For an axis they choose which side of zero
// counts, and for a key they choose the sign of its push.
constexpr int32_t kPositiveHalf = 0;
constexpr int32_t kNegativeHalf = 1;
constexpr int32_t kBothHalves = 2;
constexpr float kStickThreshold = 0.1f;

bool IsZero(float value)
{
    // An approximate comparison, so a tiny remainder on an axis counts as being at rest.
    return api::Mathf::Approximately(value, 0.0f);
}

bool HasAxisName(const ButtonBinding* binding)
{
    return binding->axisName != nullptr && binding->axisName->length > 0;
}

float AxisValue(ScriptingString* axisName)
{
    return axisName != nullptr ? api::Input::GetAxis(axisName) : 0.0f;
}

// Comparisons with NaN fail, so a NaN value stays NaN, as the engine's clamp leaves it.
float ClampHalf(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

std::string LowerCase(std::string text)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF, which a plain char can hold for bytes outside ASCII.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

ScriptingString* JoystickFamily(ScriptingString* joystickName)
{
    // The lowercase copy serves only the search. Names with marker A or B share one family, and a
    // name without a marker is returned as it came, with its own case.
    const std::string name = LowerCase(joystickName != nullptr ? Utf8(joystickName) : std::string());
    if (name.find(InputTexts::kFamilyMarkerA) != std::string::npos ||
        name.find(InputTexts::kFamilyMarkerB) != std::string::npos)
        return NewString(InputTexts::kFamilyMarkerA);
    if (name.find(InputTexts::kFamilyMarkerC) != std::string::npos)
        return NewString(InputTexts::kFamilyC);
    return joystickName;
}

// The three key functions share one signature, so Ask can take any of them as its key test.
bool KeyHeld(int32_t keyCode)
{
    return api::Input::GetKeyInt(keyCode);
}
bool KeyWentDown(int32_t keyCode)
{
    return api::Input::GetKeyDownInt(keyCode);
}
bool KeyCameUp(int32_t keyCode)
{
    return api::Input::GetKeyUpInt(keyCode);
}

// A new list holding the array's elements (none for no array).
template <typename Element> ScriptingList<Element>* KeyListOf(ScriptingArrayOf<Element>* elements)
{
    auto* list = script_runtime::New<ScriptingList<Element>>();
    const uint64_t count = elements != nullptr ? elements->length : 0;
    // For bindings the elements are pointers, so the new list shares the binding objects with the
    // array, including the state UpdateButtons writes to them.
    for (uint64_t i = 0; i < count; ++i)
        list->Add((*elements)[i]);
    return list;
}

bool ActionInRange(ButtonAction action)
{
    // Both arrays by action have kButtonActionCount entries, so this test must come before an
    // action is used as an index.
    const auto value = static_cast<int32_t>(action);
    return value >= 0 && value < kButtonActionCount;
}
} // namespace

PlayerKeyMap* PlayerKeyMap::New()
{
    // The update methods use the binding lists without a null test, so a map needs these
    // containers before its first update. With empty lists the loops simply do nothing.
    auto* map = script_runtime::New<PlayerKeyMap>();
    map->buttonBindings = script_runtime::New<ScriptingList<ButtonBinding*>>();
    map->axisBindings = script_runtime::New<ScriptingList<AxisBinding*>>();
    map->keysByAction = NewArray<ScriptingList<int32_t>*>(kButtonActionCount);
    map->axisButtonsByAction = NewArray<ButtonBinding*>(kButtonActionCount);
    return map;
}

ScriptingList<int32_t>* PlayerKeyMap::KeysOf(ButtonAction action)
{
    return ActionInRange(action) ? (*keysByAction)[static_cast<size_t>(action)] : nullptr;
}

ButtonBinding* PlayerKeyMap::AxisButtonOf(ButtonAction action)
{
    // Null means either an action outside the range or one with no axis binding filed; Ask treats
    // both as no answer.
    return ActionInRange(action) ? (*axisButtonsByAction)[static_cast<size_t>(action)] : nullptr;
}

void PlayerKeyMap::FileKeys(const ButtonBinding* binding)
{
    if (!ActionInRange(binding->action))
        return;
    // Codes 32 and 13 give the list {32, 13}, while 32 and 0 give {32}. Only the alternate is
    // tested against 0; the main code is added as it is.
    auto* keys = script_runtime::New<ScriptingList<int32_t>>();
    keys->Add(binding->keyCode);
    if (binding->alternateKeyCode != 0)
        keys->Add(binding->alternateKeyCode);
    (*keysByAction)[static_cast<size_t>(binding->action)] = keys;
}

void PlayerKeyMap::LoadProfile(InputProfile* profile)
{
    // The check stands before the first assignment, so a null profile changes nothing in the map.
    if (profile == nullptr)
        RaiseNullReference();
    deviceName = profile->name;
    buttonBindings = KeyListOf(profile->buttonBindings);
    axisBindings = KeyListOf(profile->axisBindings);
    // Here each binding is filed as keys, with no branch for axis buttons as in SetJoystick. The
    // joystick index is left alone.
    for (int32_t i = 0; i < buttonBindings->GetCount(); ++i)
        FileKeys((*buttonBindings)[i]);
}

void PlayerKeyMap::SetJoystick(ScriptingString* joystickName, int32_t index)
{
    const std::string indexText = std::to_string(index);
    LogErrorLine(std::string(InputTexts::kBindJoystickPrefix) +
                 (joystickName != nullptr ? Utf8(joystickName) : "") +
                 std::string(InputTexts::kBindJoystickInfix) + indexText);
    ScriptingString* family = JoystickFamily(joystickName);
    InputProfile* profile = InputProfiles::FindJoystickProfile(family);
    // On this path the lists and the filed entries are not touched, so a map fresh from New stays
    // empty while still getting a name and an index.
    if (profile == nullptr)
    {
        LogLine(std::string(InputTexts::kNoJoystickProfile) + indexText);
        deviceName = InputProfiles::get_DefaultJoystickName();
        joystickIndex = index;
        return;
    }
    LogLine(std::string(InputTexts::kJoystickProfilePrefix) + Utf8(family) +
            std::string(InputTexts::kJoystickProfileInfix) + indexText);
    deviceName = family;
    buttonBindings = KeyListOf(profile->BuildButtonBindings(index));
    axisBindings = KeyListOf(profile->BuildAxisBindings(index));
    for (int32_t i = 0; i < buttonBindings->GetCount(); ++i)
    {
        ButtonBinding* binding = (*buttonBindings)[i];
        // A binding with a key code is filed under its keys, one without under its axis. An action
        // that has both is answered by its keys, since Ask looks there first.
        if (binding->keyCode != 0)
            FileKeys(binding);
        else if (ActionInRange(binding->action))
            (*axisButtonsByAction)[static_cast<size_t>(binding->action)] = binding;
    }
    joystickIndex = index;
}

ButtonState PlayerKeyMap::ReadAxisEdge(ButtonBinding* binding, float& value)
{
    // The last value is read but not stored here, so queries can call this between updates without
    // swallowing an edge. Storing it is left to UpdateButtons.
    value = AxisValue(binding->axisName);
    if (std::isnan(value))
        return ButtonState::None;
    const float last = binding->lastAxisValue;
    switch (binding->direction)
    {
    case kBothHalves:
        // An edge needs one of the two values at rest. A jump from 0.8 to -0.8 between two reads
        // therefore gives neither a press nor a release.
        if (value != 0.0f && IsZero(last))
            return ButtonState::Pressed;
        if (IsZero(value) && last != 0.0f)
            return ButtonState::Released;
        return ButtonState::None;
    case kNegativeHalf:
        // The lower bound has to be lowest(), the most negative float; min() is the smallest
        // positive normal value and would break the clamp.
        value = ClampHalf(value, std::numeric_limits<float>::lowest(), 0.0f);
        if (value < 0.0f && IsZero(last))
            return ButtonState::Pressed;
        if (IsZero(value) && last < 0.0f)
            return ButtonState::Released;
        return ButtonState::None;
    case kPositiveHalf:
        // Clamping makes the other side count as rest. With reads of 0, 0.4, 0.6 and -0.7 the
        // results are None, Pressed, None and Released, because -0.7 becomes 0.
        value = ClampHalf(value, 0.0f, std::numeric_limits<float>::max());
        if (value > 0.0f && IsZero(last))
            return ButtonState::Pressed;
        if (IsZero(value) && last > 0.0f)
            return ButtonState::Released;
        return ButtonState::None;
    default:
        return ButtonState::None;
    }
}

void PlayerKeyMap::UpdateButtons(ButtonEventHandler* handler)
{
    // Without a handler no binding is read, so the down and up flags and the last axis values keep
    // what the previous evaluated update left.
    if (handler != nullptr)
    {
        for (int32_t i = 0; i < buttonBindings->GetCount(); ++i)
        {
            ButtonBinding* binding = (*buttonBindings)[i];
            // The axis path needs both a zero key code and an axis name; a binding with neither
            // falls through to the key test.
            if (binding->keyCode != 0 || !HasAxisName(binding))
            {
                // A binding sends at most one event per update, and a press wins if both a press
                // and a release are seen.
                if (KeyWentDown(binding->keyCode) || KeyWentDown(binding->alternateKeyCode))
                {
                    usedThisFrame = true;
                    handler->Invoke(binding->action, ButtonState::Pressed, deviceName, joystickIndex);
                }
                else if (KeyCameUp(binding->keyCode) || KeyCameUp(binding->alternateKeyCode))
                    handler->Invoke(binding->action, ButtonState::Released, deviceName, joystickIndex);
                continue;
            }
            float value = 0.0f;
            const ButtonState edge = ReadAxisEdge(binding, value);
            // Cleared before the edge is applied, so each flag lasts until the next update with a
            // handler. GetActionDown and GetActionUp read these flags for axis buttons.
            binding->down = false;
            binding->up = false;
            if (edge == ButtonState::Pressed)
            {
                usedThisFrame = true;
                binding->down = true;
                handler->Invoke(binding->action, ButtonState::Pressed, deviceName, joystickIndex);
            }
            else if (edge == ButtonState::Released)
            {
                binding->up = true;
                handler->Invoke(binding->action, ButtonState::Released, deviceName, joystickIndex);
            }
            // The clamped value is kept, so on the positive half a swing from -0.7 to 0.5 is
            // compared as 0 to 0.5 and gives a press.
            binding->lastAxisValue = value;
        }
    }
    UpdateStickButton();
}

void PlayerKeyMap::UpdateStickButton()
{
    const int32_t mode1 = GameStateStore::InputSchemeA;
    const int32_t mode2 = GameStateStore::InputSchemeB;
    // Joystick 0 follows the first scheme and joystick 1 the second, but a SharedPad first scheme
    // switches joystick 1 off here whatever the second scheme says.
    const bool firesWithStick =
        (mode1 == static_cast<int32_t>(ControlMode::DualStick) && joystickIndex == 0) ||
        (mode1 != static_cast<int32_t>(ControlMode::SharedPad) &&
         mode2 == static_cast<int32_t>(ControlMode::DualStick) && joystickIndex == 1);
    if (!firesWithStick)
        return;
    // Starting from clear flags, updates beyond the threshold give pressed, then held, then
    // pressed and held, then held again. The first update back inside clears both and sets
    // released, and the next one inside clears released.
    if (aimVector.get_magnitude() > kStickThreshold)
    {
        if (stickPressed)
        {
            stickPressed = false;
            stickHeld = true;
        }
        else
            stickPressed = true;
    }
    else if (stickPressed || stickHeld)
    {
        stickPressed = false;
        stickHeld = false;
        stickReleased = true;
    }
    else
        stickReleased = false;
}

void PlayerKeyMap::UpdateAxes(AxisEventHandler* handler)
{
    api::Vector2 move{0.0f, 0.0f};
    api::Vector2 aim{0.0f, 0.0f};
    api::Vector2 alternative{0.0f, 0.0f};
    for (int32_t i = 0; i < axisBindings->GetCount(); ++i)
    {
        AxisBinding* binding = (*axisBindings)[i];
        const float push = binding->direction == kNegativeHalf ? -1.0f : 1.0f;
        float value = 0.0f;
        if (binding->keyCode != 0)
        {
            if (KeyHeld(binding->keyCode))
            {
                usedThisFrame = true;
                value = push;
            }
            // The two keys add up: on the negative half one held key gives -1 and both give -2.
            if (KeyHeld(binding->secondKeyCode))
            {
                usedThisFrame = true;
                value += push;
            }
        }
        else
            value = AxisValue(binding->axisName);
        // Inverting comes before the half test below, so an inverted axis at 0.5 is judged as
        // -0.5.
        if (binding->invert)
            value = -value;
        // Skipping NaN protects the sums, since a single NaN added to a component would make that
        // component NaN for the whole update.
        if (std::isnan(value))
            continue;
        if (value != 0.0f)
            usedThisFrame = true;
        // The half limits only the event. A positive-half axis at -0.5 sends nothing, yet -0.5
        // still goes into the vector below. A binding for both halves reports on each update, even
        // at 0.
        const bool reported = binding->direction == kPositiveHalf   ? value > 0.0f
                              : binding->direction == kNegativeHalf ? value < 0.0f
                                                                    : true;
        if (handler != nullptr && reported)
            handler->Invoke(binding->action, deviceName, joystickIndex, value);
        switch (binding->action)
        {
        case AxisAction::MoveX:
            move.x += value;
            break;
        case AxisAction::MoveY:
            move.y += value;
            break;
        case AxisAction::AimX:
            aim.x += value;
            break;
        case AxisAction::AimY:
            aim.y += value;
            break;
        case AxisAction::AltMoveX:
            alternative.x += value;
            break;
        case AxisAction::AltMoveY:
            alternative.y += value;
            break;
        default:
            break;
        }
    }
    // Only the vectors have y flipped, while handlers got the unflipped value: a MoveY sum of 0.5
    // is reported as 0.5 and stored as -0.5.
    move.y = -move.y;
    alternative.y = -alternative.y;
    // The two sources are not added together. The longer one is taken whole, so an alternative of
    // length 0.8 replaces a move of 0.3, and on a tie move stays.
    moveVector = alternative.get_magnitude() > move.get_magnitude() ? alternative : move;
    aimVector = api::Vector2{aim.x, -aim.y};
}

template <typename KeyTest, typename AxisTest>
bool PlayerKeyMap::Ask(ButtonAction action, KeyTest keyTest, AxisTest axisTest)
{
    // An action with a key list is decided by its keys alone; its axis binding is not asked even
    // when no key matches.
    if (ScriptingList<int32_t>* keys = KeysOf(action))
    {
        bool any = false;
        for (int32_t i = 0; i < keys->GetCount(); ++i)
            any = keyTest((*keys)[i]) || any;
        return any;
    }
    if (ButtonBinding* binding = AxisButtonOf(action))
        return axisTest(binding);
    return false;
}

bool PlayerKeyMap::GetActionDown(ButtonAction action)
{
    // Keys are asked live, but an axis button answers from the flag set by UpdateButtons, so its
    // answer is as old as that call.
    const bool down = Ask(action, KeyWentDown, [](const ButtonBinding* binding) { return binding->down; });
    if (down)
        usedThisFrame = true;
    return down;
}

// A NaN axis is no value: it holds nothing.
bool PlayerKeyMap::GetAction(ButtonAction action)
{
    const bool held = Ask(action, KeyHeld,
                          [](ButtonBinding* binding)
                          {
                              float value = 0.0f;
                              // Called only for the clamped value; the edge is ignored. The axis
                              // is read live, so this answer does not depend on UpdateButtons
                              // having run.
                              ReadAxisEdge(binding, value);
                              return !std::isnan(value) && !IsZero(value);
                          });
    if (held)
        usedThisFrame = true;
    return held;
}

bool PlayerKeyMap::GetActionUp(ButtonAction action)
{
    // A release does not set usedThisFrame, in line with UpdateButtons, which sets it for presses
    // only.
    return Ask(action, KeyCameUp, [](const ButtonBinding* binding) { return binding->up; });
}

void RegisterPlayerKeyMap(script_runtime::ImageBuilder& image)
{
    image.Class<PlayerKeyMap, ScriptingObject>("", "PlayerKeyMap")
        .Field<&PlayerKeyMap::buttonBindings>("buttonBindings")
        .Field<&PlayerKeyMap::axisBindings>("axisBindings")
        .Field<&PlayerKeyMap::usedThisFrame>("usedThisFrame")
        .Field<&PlayerKeyMap::keysByAction>("keysByAction")
        .Field<&PlayerKeyMap::axisButtonsByAction>("axisButtonsByAction")
        .Field<&PlayerKeyMap::deviceName>("deviceName")
        .Field<&PlayerKeyMap::joystickIndex>("joystickIndex")
        .Field<&PlayerKeyMap::stickPressed>("stickPressed")
        .Field<&PlayerKeyMap::stickHeld>("stickHeld")
        .Field<&PlayerKeyMap::stickReleased>("stickReleased")
        .Field<&PlayerKeyMap::moveVector>("moveVector")
        .Field<&PlayerKeyMap::aimVector>("aimVector")
        .Method<&PlayerKeyMap::LoadProfile>("LoadProfile")
        .Method<&PlayerKeyMap::SetJoystick>("SetJoystick")
        .Method<&PlayerKeyMap::UpdateButtons>("UpdateButtons")
        .Method<&PlayerKeyMap::UpdateStickButton>("UpdateStickButton")
        .Method<&PlayerKeyMap::UpdateAxes>("UpdateAxes")
        .Method<&PlayerKeyMap::GetActionDown>("GetActionDown")
        .Method<&PlayerKeyMap::GetAction>("GetAction")
        .Method<&PlayerKeyMap::GetActionUp>("GetActionUp")
        .Method<&PlayerKeyMap::get_UsedThisFrame>("get_UsedThisFrame")
        .Method<&PlayerKeyMap::ClearUsed>("ClearUsed")
        .Method<&PlayerKeyMap::get_DeviceName>("get_DeviceName")
        .Method<&PlayerKeyMap::set_DeviceName>("set_DeviceName")
        .Method<&PlayerKeyMap::get_JoystickIndex>("get_JoystickIndex")
        .Method<&PlayerKeyMap::set_JoystickIndex>("set_JoystickIndex")
        .Method<&PlayerKeyMap::get_StickPressed>("get_StickPressed")
        .Method<&PlayerKeyMap::set_StickPressed>("set_StickPressed")
        .Method<&PlayerKeyMap::get_StickHeld>("get_StickHeld")
        .Method<&PlayerKeyMap::set_StickHeld>("set_StickHeld")
        .Method<&PlayerKeyMap::get_StickReleased>("get_StickReleased")
        .Method<&PlayerKeyMap::set_StickReleased>("set_StickReleased")
        .Method<&PlayerKeyMap::get_MoveVector>("get_MoveVector")
        .Method<&PlayerKeyMap::set_MoveVector>("set_MoveVector")
        .Method<&PlayerKeyMap::get_AimVector>("get_AimVector")
        .Method<&PlayerKeyMap::set_AimVector>("set_AimVector");
}
} // namespace Morrowcart
