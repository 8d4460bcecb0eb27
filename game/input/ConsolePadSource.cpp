/*
 * Turns console controller input into button and axis events for the handlers held in buttonEvent
 * and axisEvent. Start registers two callbacks with the controller layer, which find their way
 * back to the object through a runtime handle. Button codes are passed on as they arrive, while
 * direction pad keys from the key event handler just change a stored flag. Update polls the
 * analogue axes, scales and shapes them, and then raises the stored flags as axis values. The two
 * tables near the top decide which action a raw key or axis number becomes.
 */
#include "game/input/ConsolePadSource.h"

#include "Platform/script_runtime/Heap.h"
#include "game/input/InputTexts.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Mathf.h"

#include <cmath>
#include <iterator>
#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr int32_t kPadUp = 19;
constexpr int32_t kPadDown = 20;
constexpr int32_t kPadLeft = 21;
constexpr int32_t kPadRight = 22;
constexpr int32_t kPadPlayer = 1;
constexpr int32_t kPadDeviceIndex = 1;
constexpr float kHalf = 0.5f;
constexpr float kShapedHalf = 0.70707f;

struct KeyAction
{
    int32_t keyCode;
    ButtonAction action;
};
// Codes 19 to 22 have entries although OnPadKeyEvent holds them back; the entries count for codes
// that come through the button listener or a direct call of ActionOfKey.
constexpr KeyAction kKeyActions[] = {{19, ButtonAction::Up},
                                     {20, ButtonAction::Down},
                                     {21, ButtonAction::Left},
                                     {22, ButtonAction::Right},
                                     {23, ButtonAction::PadCentre},
                                     {96, ButtonAction::Confirm},
                                     {97, ButtonAction::Back},
                                     {99, ButtonAction::Button8},
                                     {100, ButtonAction::Button5},
                                     {102, ButtonAction::ShoulderLeft},
                                     {103, ButtonAction::ShoulderRight},
                                     {106, ButtonAction::StickLeft},
                                     {107, ButtonAction::StickRight},
                                     {-2, ButtonAction::Menu},
                                     {-1, ButtonAction::Button16}};
// The position in the array is the axis number, so the order is the mapping: axis 2 gives AimX.
// ActionOfAxis takes its upper bound from the array's size.
constexpr AxisAction kAxisActions[] = {AxisAction::MoveX, AxisAction::MoveY, AxisAction::AimX,
                                       AxisAction::AimY,  AxisAction::Axis7, AxisAction::Axis8};

// Maps one straight segment onto another. The fraction is limited to 0 to 1, so a value beyond the
// segment lands on its end; 0.25 on 0 to 0.5 is the fraction 0.5, which on 0 to 0.70707 gives
// about 0.354.
float Piece(float from, float to, float shapedFrom, float shapedTo, float value)
{
    return api::Mathf::Lerp(shapedFrom, shapedTo, api::Mathf::InverseLerp(from, to, value));
}

// The source the layer's callbacks reach: the layer keeps them for good, so each holds the source alive.
ConsolePadSource* SourceOf(uint32_t handle)
{
    return static_cast<ConsolePadSource*>(script_runtime::GetHandleTarget(handle));
}
} // namespace

ConsolePadSource* ConsolePadSource::get_Instance()
{
    return InstanceOrError(instance, InputTexts::kNoPadSource);
}

void ConsolePadSource::Awake()
{
    // A second source has to leave before the assignment below, or it would take the place of the
    // instance already in use.
    if (DestroyedAsSecond(*this, instance, InputTexts::kSecondPadSource))
        return;
    instance = this;
    api::Object::DontDestroyOnLoad(get_gameObject());
}

void ConsolePadSource::Start()
{
    // One flag for each code from 19 to 22. The array is made before the callbacks are registered,
    // so a key event that follows at once finds it.
    directionPadState = NewArray<bool>(4);
    // Both callbacks capture this one handle, so it has to stay valid for as long as either of
    // them can be called.
    const uint32_t handle = script_runtime::NewHandle(this);
    listener = ConsolePad::RegisterButtonListener([handle](int32_t device, int32_t keyCode, int32_t kind)
                                                  { SourceOf(handle)->OnPadButton(device, keyCode, kind); });
    ConsolePad::AddKeyEventHandler([handle](const ConsolePad::KeyEvent& event)
                                   { SourceOf(handle)->OnPadKeyEvent(event); });
}

// The first entry for the axis wins, so a duplicate further down the list has no effect; without a
// list or a matching entry the scale is 1.
float ConsolePadSource::ScaleOf(int32_t axis)
{
    if (axisScales != nullptr)
        for (int32_t i = 0; i < axisScales->GetCount(); ++i)
            if ((*axisScales)[i]->padAxis == axis)
                return (*axisScales)[i]->scale;
    return 1.0f;
}

// Raises small and middle deflections and squeezes the outer half into what is left: 0.25 becomes
// about 0.354, 0.75 about 0.854, and the negative side mirrors this. A scale above 1 can push the
// input past the end, where Piece holds it, so 1.2 gives 1.
float ConsolePadSource::ShapeAxis(float scaled)
{
    if (scaled < -kHalf)
        return Piece(-1.0f, -kHalf, -1.0f, -kShapedHalf, scaled);
    if (scaled > -kHalf && scaled < 0.0f)
        return Piece(-kHalf, 0.0f, -kShapedHalf, 0.0f, scaled);
    if (scaled > 0.0f && scaled < kHalf)
        return Piece(0.0f, kHalf, 0.0f, kShapedHalf, scaled);
    if (scaled > kHalf)
        return Piece(kHalf, 1.0f, kShapedHalf, 1.0f, scaled);
    return scaled;
}

void ConsolePadSource::Update()
{
    // Without axis handlers nothing is polled, but the key callback goes on updating the direction
    // pad flags.
    if (axisEvent == nullptr)
        return;
    ScriptingString* device = NewString(InputTexts::kPadSourceDevice);
    for (const ConsolePad::Axis padAxis : ConsolePad::kAxes)
    {
        const auto axis = static_cast<int32_t>(padAxis);
        // This entry has to be skipped before its number is used as an index into the name table.
        if (padAxis == ConsolePad::Axis::kNoAxis)
            continue;
        const float raw = ConsolePad::GetAxisValue(InputTexts::kPadAxisNames[axis], kPadPlayer);
        // ShapeAxis hands NaN straight through because each of its comparisons fails, so it has to
        // be stopped here to keep it from the handlers.
        if (std::isnan(raw))
            continue;
        // The scale comes before the shaping and so decides which segment applies: a raw 0.3 with
        // scale 2 is shaped as 0.6 and arrives as about 0.766.
        axisEvent->Invoke(ActionOfAxis(axis), device, kPadDeviceIndex, ShapeAxis(ScaleOf(axis) * raw));
    }
    struct PadAxis
    {
        int32_t code;
        AxisAction action;
        float value;
    };
    // Up is -1 and down is 1, which suits listeners that subtract vertical values to make up
    // positive.
    static constexpr PadAxis kDirections[] = {{kPadLeft, AxisAction::AltMoveX, -1.0f},
                                              {kPadRight, AxisAction::AltMoveX, 1.0f},
                                              {kPadUp, AxisAction::AltMoveY, -1.0f},
                                              {kPadDown, AxisAction::AltMoveY, 1.0f}};
    for (const PadAxis& direction : kDirections)
    {
        if (directionPadState == nullptr)
        {
            LogErrorLine(std::string(InputTexts::kNoDirectionPadState) + std::to_string(direction.code));
            continue;
        }
        const bool pressed = (*directionPadState)[static_cast<size_t>(direction.code - kPadUp)];
        // A released direction still sends an event with 0. With left and right both held, -1 and
        // 1 go out one after the other and cancel in a listener that adds them up.
        axisEvent->Invoke(direction.action, device, kPadDeviceIndex, pressed ? direction.value : 0.0f);
    }
}

// Reached from the button listener and from OnPadKeyEvent. A code without a table entry still
// raises an event, with the action None, and the index is the device's own rather than the fixed
// one Update sends.
void ConsolePadSource::OnPadButton(int32_t deviceIndex, int32_t keyCode, int32_t eventKind)
{
    if (buttonEvent != nullptr)
        buttonEvent->Invoke(ActionOfKey(keyCode), StateOfEvent(eventKind),
                            NewString(InputTexts::kPadSourceDevice), deviceIndex);
}

void ConsolePadSource::OnPadKeyEvent(const ConsolePad::KeyEvent& event)
{
    // The four codes are adjacent, so the code less 19 is the slot: 21 goes to slot 2. Any kind
    // other than pressed clears the flag, and the return below keeps direction keys from also
    // raising a button event.
    if (event.keyCode >= kPadUp && event.keyCode <= kPadRight)
    {
        if (directionPadState == nullptr)
            LogErrorLine(std::string(InputTexts::kNoDirectionPadState) + std::to_string(event.keyCode));
        else
            (*directionPadState)[static_cast<size_t>(event.keyCode - kPadUp)] =
                event.kind == ConsolePad::kKeyPressed;
        return;
    }
    OnPadButton(event.deviceNumber, event.keyCode, event.kind);
}

ButtonAction ConsolePadSource::ActionOfKey(int32_t keyCode)
{
    for (const KeyAction& entry : kKeyActions)
        if (entry.keyCode == keyCode)
            return entry.action;
    return ButtonAction::None;
}

ScriptingString* ConsolePadSource::KeyName(int32_t keyCode)
{
    for (const InputTexts::PadKeyName& entry : InputTexts::kPadKeyNames)
        if (entry.keyCode == keyCode)
            return NewString(entry.name);
    return nullptr;
}

ScriptingString* ConsolePadSource::AxisName(int32_t axis)
{
    if (axis >= 0 && axis < static_cast<int32_t>(std::size(InputTexts::kPadAxisNames)))
        return NewString(InputTexts::kPadAxisNames[axis]);
    if (axis != static_cast<int32_t>(ConsolePad::Axis::kNoAxis))
        LogWarningLine(std::string(InputTexts::kUnknownPadAxis) + std::to_string(axis));
    return nullptr;
}

AxisAction ConsolePadSource::ActionOfAxis(int32_t axis)
{
    // The lower bound matters because -1 is a regular value for no axis; it falls through both
    // tests and gives None without a warning.
    if (axis >= 0 && axis < static_cast<int32_t>(std::size(kAxisActions)))
        return kAxisActions[axis];
    if (axis != static_cast<int32_t>(ConsolePad::Axis::kNoAxis))
        LogWarningLine(std::string(InputTexts::kUnknownPadAxis) + std::to_string(axis));
    return AxisAction::None;
}

ButtonState ConsolePadSource::StateOfEvent(int32_t eventKind)
{
    if (eventKind == ConsolePad::kKeyPressed)
        return ButtonState::Pressed;
    if (eventKind == ConsolePad::kKeyReleased)
        return ButtonState::Released;
    return ButtonState::None;
}

void RegisterConsolePadSource(script_runtime::ImageBuilder& image)
{
    image.Class<PadAxisScale, ScriptingObject>("", "PadAxisScale")
        .Field<&PadAxisScale::padAxis>("padAxis")
        .Field<&PadAxisScale::scale>("scale")
        .Constructor<&PadAxisScale::Construct>();
    auto source = image.Class<ConsolePadSource, IInputSource>("", "ConsolePadSource");
    // The strings are the names the members are registered under, and some differ from the C++
    // ones, such as ButtonEvent for buttonEvent. Renaming a C++ member should leave its string as
    // it is.
    source.Field<&ConsolePadSource::axisScales>("axisScales")
        .Field<&ConsolePadSource::buttonEvent>("ButtonEvent")
        .Field<&ConsolePadSource::axisEvent>("AxisEvent")
        .Field<&ConsolePadSource::listener>("listener")
        .Field<&ConsolePadSource::directionPadState>("directionPadState")
        .StaticField("instance", &ConsolePadSource::instance)
        .Method<&ConsolePadSource::get_Instance>("get_Instance")
        .Method<&ConsolePadSource::Awake>("Awake")
        .Method<&ConsolePadSource::Start>("Start")
        .Method<&ConsolePadSource::Update>("Update")
        .Method<&ConsolePadSource::OnPadButton>("OnPadButton")
        .Method<&ConsolePadSource::ActionOfKey>("ActionOfKey")
        .Method<&ConsolePadSource::KeyName>("KeyName")
        .Method<&ConsolePadSource::AxisName>("AxisName")
        .Method<&ConsolePadSource::ActionOfAxis>("ActionOfAxis")
        .Method<&ConsolePadSource::StateOfEvent>("StateOfEvent");
    EventListSource<ConsolePadSource>::RegisterOperations(source);
    ConsolePadSource::InitializeStatics();
}
} // namespace Morrowcart
