/*
 * Carries button and axis events from native code into script delegates and gives the input layer
 * a few shared checks. A source raises an event through one of the two Invoke methods, which pack
 * their parameters for the runtime's untyped call. The registration gives the script side the
 * enumerations, the delegate classes and the source base, whose four operations are virtual so
 * that a source can override them.
 */
#include "game/input/InputTypes.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/delegates/DelegateClass.h"
#include "sprite_ui/controls/UITextField.h"
#include "sprite_ui/input/UIManager.h"

namespace Morrowcart
{
void ButtonEventHandler::Invoke(ButtonAction action, ButtonState state, ScriptingString* deviceName,
                                int32_t deviceIndex)
{
    // The order follows the delegate's signature. Values go in by address, while the string goes
    // in as the object pointer itself.
    void* arguments[] = {&action, &state, deviceName, &deviceIndex};
    InvokeWithArguments(arguments);
}

void AxisEventHandler::Invoke(AxisAction action, ScriptingString* deviceName, int32_t deviceIndex,
                              float value)
{
    void* arguments[] = {&action, deviceName, &deviceIndex, &value};
    InvokeWithArguments(arguments);
}

bool TextFieldHasFocus()
{
    // Asked first, so that a mere focus query does not go on to the instance getter when there is
    // no manager.
    if (!SpriteUI::UIManager::get_Exists())
        return false;
    ScriptingObject* focus = SpriteUI::UIManager::get_Instance()->get_FocusObject();
    return focus != nullptr &&
           script_runtime::IsSubclassOf(focus->GetClass(), script_runtime::ClassOf<SpriteUI::UITextField>());
}

bool DestroyedAsSecond(OxlenEngine::MonoBehaviour& behaviour, OxlenEngine::Object* instance,
                       std::string_view error)
{
    // A destroyed instance compares equal to null here, so it does not stop a new one from taking
    // its place.
    if (OxlenEngine::Object::op_Equality(instance, nullptr))
        return false;
    LogErrorLine(error);
    OxlenEngine::Object::Destroy(behaviour.get_gameObject(), 0.0f);
    return true;
}

void RegisterInputTypes(script_runtime::ImageBuilder& image)
{
    image.Enum<ButtonAction>("", "ButtonAction");
    image.Enum<AxisAction>("", "AxisAction");
    image.Enum<ButtonState>("", "ButtonState");
    image.Enum<InputDevice>("", "InputDevice");
    image.Enum<ControlMode>("", "ControlMode");
    OxlenEngine::RegisterDelegateClass<ButtonEventHandler>(image, "", "ButtonEventHandler");
    OxlenEngine::RegisterDelegateClass<AxisEventHandler>(image, "", "AxisEventHandler");
    image.Class<IInputSource, OxlenEngine::MonoBehaviour>("", "IInputSource")
        .VirtualMethod<&IInputSource::AddButtonHandler>("AddButtonHandler")
        .VirtualMethod<&IInputSource::RemoveButtonHandler>("RemoveButtonHandler")
        .VirtualMethod<&IInputSource::AddAxisHandler>("AddAxisHandler")
        .VirtualMethod<&IInputSource::RemoveAxisHandler>("RemoveAxisHandler");
}
} // namespace Morrowcart
