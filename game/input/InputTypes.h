#pragma once
#include "game/state/ScriptLog.h"
#include "script_api/delegates/Delegate.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>
#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

// The vocabulary the game's input layer shares: what a button or an axis binding means, the two event
// signatures and the base of everything that raises them.
namespace Morrowcart
{
// 0 is no action (a pad code without a meaning); 11 and 12 have no name and no default binding.
enum class ButtonAction : int32_t
{
    None = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    Left = 4,
    Button5 = 5,
    Back = 6,
    Confirm = 7,
    Button8 = 8,
    ShoulderLeft = 9,
    ShoulderRight = 10,
    StickLeft = 13,
    StickRight = 14,
    Menu = 15,
    Button16 = 16,
    PadCentre = 17,
};
// The actions a key map files its keys under: 0 to 17.
constexpr int32_t kButtonActionCount = 18;

// The y actions' raw values are positive downwards.
enum class AxisAction : int32_t
{
    None = 0,
    MoveX = 1,
    MoveY = 2,
    AimX = 3,
    AimY = 4,
    AltMoveX = 5,
    AltMoveY = 6,
    Axis7 = 7,
    Axis8 = 8,
};

// 0 is neither (an event kind a source does not know).
enum class ButtonState : int32_t
{
    None = 0,
    Pressed = 1,
    Released = 2,
};

enum class InputDevice : int32_t
{
    None = 0,
    Mouse = 1,
    Joystick = 2,
    Keyboard = 3,
};

// A player's control mode (the store's InputSchemeA for player 1, 0 to 3; InputSchemeB for player 2, 0 to 2).
enum class ControlMode : int32_t
{
    DualStick = 0,
    PrimaryStick = 1,
    SecondaryStick = 2,
    SharedPad = 3,
};

// (action, state, device name, device index): a button went down or up.
struct ButtonEventHandler : OxlenEngine::Delegate
{
    void Invoke(ButtonAction action, ButtonState state, ScriptingString* deviceName, int32_t deviceIndex);
};
// (action, device name, device index, value): an axis value of this frame.
struct AxisEventHandler : OxlenEngine::Delegate
{
    void Invoke(AxisAction action, ScriptingString* deviceName, int32_t deviceIndex, float value);
};

// What raises button and axis events: listeners add and remove their handlers. The input hub and the two
// alternative sources derive from it; a handler added twice is called twice, removing one that is not there
// changes nothing. The base raises nothing and keeps no handler.
struct IInputSource : OxlenEngine::MonoBehaviour
{
    virtual void AddButtonHandler(ButtonEventHandler*) {}
    virtual void RemoveButtonHandler(ButtonEventHandler*) {}
    virtual void AddAxisHandler(AxisEventHandler*) {}
    virtual void RemoveAxisHandler(AxisEventHandler*) {}
};

// The handler list with the handler appended, or its last occurrence taken out.
template <typename Handler> Handler* WithHandler(Handler* handlers, Handler* handler)
{
    return static_cast<Handler*>(OxlenEngine::Delegate::Combine(handlers, handler));
}
template <typename Handler> Handler* WithoutHandler(Handler* handlers, Handler* handler)
{
    return static_cast<Handler*>(OxlenEngine::Delegate::Remove(handlers, handler));
}

// The four operations of a source over its two event lists, the fields buttonEvent and axisEvent of Source.
template <typename Source> struct EventListSource : IInputSource
{
    void AddButtonHandler(ButtonEventHandler* handler) override
    {
        Self().buttonEvent = WithHandler(Self().buttonEvent, handler);
    }
    void RemoveButtonHandler(ButtonEventHandler* handler) override
    {
        Self().buttonEvent = WithoutHandler(Self().buttonEvent, handler);
    }
    void AddAxisHandler(AxisEventHandler* handler) override
    {
        Self().axisEvent = WithHandler(Self().axisEvent, handler);
    }
    void RemoveAxisHandler(AxisEventHandler* handler) override
    {
        Self().axisEvent = WithoutHandler(Self().axisEvent, handler);
    }

    // Registers the four operations as the source class's virtual methods.
    template <typename Builder> static void RegisterOperations(Builder& builder)
    {
        builder.template VirtualMethod<&EventListSource::AddButtonHandler>("AddButtonHandler")
            .template VirtualMethod<&EventListSource::RemoveButtonHandler>("RemoveButtonHandler")
            .template VirtualMethod<&EventListSource::AddAxisHandler>("AddAxisHandler")
            .template VirtualMethod<&EventListSource::RemoveAxisHandler>("RemoveAxisHandler");
    }

private:
    Source& Self() { return static_cast<Source&>(*this); }
};

// The instance of a scene singleton; an error log and none when there is none (or it was destroyed).
template <typename Source> Source* InstanceOrError(Source* instance, std::string_view error)
{
    if (OxlenEngine::Object::op_Equality(instance, nullptr))
    {
        LogErrorLine(error);
        return nullptr;
    }
    return instance;
}
// A second instance's Awake: while a live instance exists, logs the error and destroys the behaviour's game
// object (true); false otherwise.
bool DestroyedAsSecond(OxlenEngine::MonoBehaviour& behaviour, OxlenEngine::Object* instance,
                       std::string_view error);

// Whether the kit's keyboard focus is a text field (text is being typed).
bool TextFieldHasFocus();

// The enumerations, the two handler classes and the source base.
void RegisterInputTypes(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
