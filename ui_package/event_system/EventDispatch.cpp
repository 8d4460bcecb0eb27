#include "ui_package/event_system/EventDispatch.h"

#include "Platform/script_runtime/Strings.h"
#include "Platform/script_runtime/TypeNames.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "script_api/debug/Debug.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/UIPackageTexts.h"

#include <string>

namespace UIPackage
{
namespace
{
// The event function of a kind whose handlers take the record as it comes.
template <typename T> void SendAsGiven(T* handler, BaseEventData* eventData)
{
    CallHandler(handler, eventData);
}

// The event function of a kind whose handlers take a pointer or move record: the record is checked first.
template <typename T> void SendValidated(T* handler, BaseEventData* eventData)
{
    CallHandler(handler, EventDispatch::ValidateEventData<typename T::Record>(eventData));
}

ScriptingObject* NewHandlerList()
{
    return script_runtime::New<ScriptingList<IEventSystemHandler*>>();
}

void ClearHandlerList(ScriptingObject* list)
{
    static_cast<ScriptingList<IEventSystemHandler*>*>(list)->Clear();
}
} // namespace

EventFunction<IPointerEnterHandler> EventDispatch::pointerEnterHandler()
{
    return &SendValidated<IPointerEnterHandler>;
}
EventFunction<IPointerExitHandler> EventDispatch::pointerExitHandler()
{
    return &SendValidated<IPointerExitHandler>;
}
EventFunction<IPointerDownHandler> EventDispatch::pointerDownHandler()
{
    return &SendValidated<IPointerDownHandler>;
}
EventFunction<IPointerUpHandler> EventDispatch::pointerUpHandler()
{
    return &SendValidated<IPointerUpHandler>;
}
EventFunction<IPointerClickHandler> EventDispatch::pointerClickHandler()
{
    return &SendValidated<IPointerClickHandler>;
}
EventFunction<IInitializePotentialDragHandler> EventDispatch::initializePotentialDragHandler()
{
    return &SendValidated<IInitializePotentialDragHandler>;
}
EventFunction<IBeginDragHandler> EventDispatch::beginDragHandler()
{
    return &SendValidated<IBeginDragHandler>;
}
EventFunction<IDragHandler> EventDispatch::dragHandler()
{
    return &SendValidated<IDragHandler>;
}
EventFunction<IEndDragHandler> EventDispatch::endDragHandler()
{
    return &SendValidated<IEndDragHandler>;
}
EventFunction<IDropHandler> EventDispatch::dropHandler()
{
    return &SendValidated<IDropHandler>;
}
EventFunction<IScrollHandler> EventDispatch::scrollHandler()
{
    return &SendValidated<IScrollHandler>;
}
EventFunction<IUpdateSelectedHandler> EventDispatch::updateSelectedHandler()
{
    return &SendAsGiven<IUpdateSelectedHandler>;
}
EventFunction<ISelectHandler> EventDispatch::selectHandler()
{
    return &SendAsGiven<ISelectHandler>;
}
EventFunction<IDeselectHandler> EventDispatch::deselectHandler()
{
    return &SendAsGiven<IDeselectHandler>;
}
EventFunction<IMoveHandler> EventDispatch::moveHandler()
{
    return &SendValidated<IMoveHandler>;
}
EventFunction<ISubmitHandler> EventDispatch::submitHandler()
{
    return &SendAsGiven<ISubmitHandler>;
}
EventFunction<ICancelHandler> EventDispatch::cancelHandler()
{
    return &SendAsGiven<ICancelHandler>;
}

ObjectPool* EventDispatch::HandlerListPool()
{
    if (s_HandlerListPool == nullptr)
        s_HandlerListPool = ObjectPool::Make(&NewHandlerList, nullptr, &ClearHandlerList);
    return s_HandlerListPool;
}

void EventDispatch::GetEventChain(OxlenEngine::GameObject* root,
                                  ScriptingList<OxlenEngine::Transform*>* eventChain)
{
    eventChain->Clear();
    if (IsEngineNull(root))
        return;
    for (OxlenEngine::Transform* t = root->get_transform(); t != nullptr; t = t->get_parentInternal())
        eventChain->Add(t);
}

void EventDispatch::LogHandlerFailure(ScriptingObject* exception, ScriptingObject* handler)
{
    OxlenEngine::Debug::LogExceptionWithContext(static_cast<ScriptingException*>(exception),
                                                static_cast<OxlenEngine::Object*>(handler));
}

void EventDispatch::LogCastFailure(ScriptingClass* interfaceClass, ScriptingObject* entry)
{
    ScriptingClass* castClass =
        ScriptingClassFromName(ScriptingGetCorlib(), "System", "InvalidCastException");
    ScriptingClass* exceptionClass = ScriptingClassFromName(ScriptingGetCorlib(), "System", "Exception");
    const std::string interfaceName = script_runtime::FullNameOf(interfaceClass);
    const std::string entryName = script_runtime::FullNameOf(entry->GetClass());
    const std::string castText =
        "Cannot cast from source type '" + entryName + "' to destination type '" + interfaceName + "'.";
    const std::string text = std::string(Texts::kHandlerCastPrefix) + interfaceName +
                             Texts::kHandlerCastMiddle + entryName + Texts::kHandlerCastSuffix;
    ScriptingException* exception = script_runtime::NewException(exceptionClass, text.c_str());
    exception->innerException = script_runtime::NewException(castClass, castText.c_str());
    OxlenEngine::Debug::LogException(exception);
}

void EventDispatch::RaiseInvalidEventData(BaseEventData* data, ScriptingClass* expected)
{
    const std::string text = std::string(Texts::kEventDataPrefix) +
                             script_runtime::FullNameOf(data->GetClass()) + Texts::kEventDataMiddle +
                             script_runtime::FullNameOf(expected) + Texts::kEventDataSuffix;
    script_runtime::RaiseCoreException("System", "ArgumentException", text.c_str());
}

void RegisterEventDispatch(script_runtime::ImageBuilder& image)
{
    image
        .Class<EventDispatch, ScriptingObject>(kEventSystemsNamespace, "EventDispatch",
                                               kTypeAttributePublic | kTypeAttributeAbstract |
                                                   kTypeAttributeSealed)
        .StaticField("s_HandlerListPool", &EventDispatch::s_HandlerListPool,
                     kFieldAttributePrivate | kFieldAttributeStatic);
}
} // namespace UIPackage
