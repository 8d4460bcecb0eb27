/*
 * Gives the platform services' callbacks typed Invoke methods over the delegates' untyped argument
 * array, and registers their classes. Each Invoke packs its parameters in signature order and
 * passes them to InvokeWithArguments. The Call helpers add a null check in front, so a missing
 * callback becomes a script error.
 */
#include "game/services/PlatformCallbacks.h"

#include "game/state/ScriptValues.h"
#include "script_api/delegates/DelegateClass.h"
#include "sprite_ui/controls/UITextField.h"

namespace Morrowcart
{
void ActionCallback::Invoke()
{
    InvokeWithArguments(nullptr);
}

void TextCallback::Invoke(ScriptingString* text)
{
    // Script objects go into the array as the pointers themselves, not as addresses of the
    // parameters.
    void* arguments[] = {text};
    InvokeWithArguments(arguments);
}

void ScoreResultCallback::Invoke(IScoreResult* result)
{
    void* arguments[] = {result};
    InvokeWithArguments(arguments);
}

void TextInputDoneCallback::Invoke(ScriptingString* text, SpriteUI::UITextField* field)
{
    // The order must match the delegate's signature, text first and field second, because the void
    // pointers carry no type to catch a swap.
    void* arguments[] = {text, field};
    InvokeWithArguments(arguments);
}

void TextInputCancelCallback::Invoke(SpriteUI::UITextField* field)
{
    void* arguments[] = {field};
    InvokeWithArguments(arguments);
}

void Call(ActionCallback* callback)
{
    if (callback == nullptr)
        RaiseNullReference();
    callback->Invoke();
}

// Only the callback is checked; a null text is passed on to it.
void Call(TextCallback* callback, ScriptingString* text)
{
    if (callback == nullptr)
        RaiseNullReference();
    callback->Invoke(text);
}

void RegisterPlatformCallbacks(script_runtime::ImageBuilder& image)
{
    image.Interface<IScoreResult>("", "IScoreResult")
        .AbstractMethod<ScriptingString*()>("get_Label")
        .AbstractMethod<int32_t()>("get_EntryValueA")
        .AbstractMethod<int32_t()>("get_EntryValueB");
    OxlenEngine::RegisterDelegateClass<ActionCallback>(image, "System", "Action");
    OxlenEngine::RegisterDelegateClass<TextCallback>(image, "System", "Action`1<System.String>");
    OxlenEngine::RegisterDelegateClass<ScoreResultCallback>(image, "System", "Action`1<IScoreResult>");
    // The number after the backquote is the count of type arguments, so it must agree with the
    // list in brackets: two here, one for the single-argument actions.
    OxlenEngine::RegisterDelegateClass<TextInputDoneCallback>(image, "System",
                                                              "Action`2<System.String,UITextField>");
    OxlenEngine::RegisterDelegateClass<TextInputCancelCallback>(image, "System", "Action`1<UITextField>");
}
} // namespace Morrowcart
