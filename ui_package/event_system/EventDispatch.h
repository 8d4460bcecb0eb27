#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "script_api/transforms/TransformHandle.h"
#include "ui_package/UIPackageTexts.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/core/ListPool.h"
#include "ui_package/core/ObjectPool.h"
#include "ui_package/event_system/EventData.h"
#include "ui_package/event_system/EventInterfaces.h"

namespace UIPackage
{
// An event function: delivers one event of a kind to one handler.
template <typename Handler> using EventFunction = void (*)(Handler* handler, BaseEventData* eventData);

// Delivers UI events to the handler components of game objects: finds the components of an object that
// implement a kind's interface and are active, calls each through the kind's event function and keeps the
// caller safe from handler failures; also walks up the hierarchy to the nearest object handling a kind.
struct EventDispatch : ScriptingObject
{
    // Pooled lists of handlers; released lists are cleared. A static of the program's data, which the
    // collector scans; the image's registration forgets it with the runtime it belonged to.
    static inline ObjectPool* s_HandlerListPool = nullptr;

    // The event functions, in the order of the dispatch table. A pointer or move kind checks its record's
    // type first (ValidateEventData).
    static EventFunction<IPointerEnterHandler> pointerEnterHandler();
    static EventFunction<IPointerExitHandler> pointerExitHandler();
    static EventFunction<IPointerDownHandler> pointerDownHandler();
    static EventFunction<IPointerUpHandler> pointerUpHandler();
    static EventFunction<IPointerClickHandler> pointerClickHandler();
    static EventFunction<IInitializePotentialDragHandler> initializePotentialDragHandler();
    static EventFunction<IBeginDragHandler> beginDragHandler();
    static EventFunction<IDragHandler> dragHandler();
    static EventFunction<IEndDragHandler> endDragHandler();
    static EventFunction<IDropHandler> dropHandler();
    static EventFunction<IScrollHandler> scrollHandler();
    static EventFunction<IUpdateSelectedHandler> updateSelectedHandler();
    static EventFunction<ISelectHandler> selectHandler();
    static EventFunction<IDeselectHandler> deselectHandler();
    static EventFunction<IMoveHandler> moveHandler();
    static EventFunction<ISubmitHandler> submitHandler();
    static EventFunction<ICancelHandler> cancelHandler();

    // Every handler of kind T on the target, in component order, each called whatever the ones before did
    // (also after one used the event); a handler that throws is logged and the next runs. True when the
    // target had at least one handler (thrown ones count).
    template <typename T>
    static bool Execute(OxlenEngine::GameObject* target, BaseEventData* eventData, EventFunction<T> function);
    // The first object from the root up its hierarchy for which Execute found handlers; null when none.
    // Each call walks a chain list of its own, so a handler that starts another walk leaves this one alone.
    template <typename T>
    static OxlenEngine::GameObject* ExecuteHierarchy(OxlenEngine::GameObject* root, BaseEventData* eventData,
                                                     EventFunction<T> function);
    // The nearest object from the root upward with a handler of kind T (nothing is executed).
    template <typename T> static OxlenEngine::GameObject* GetEventHandler(OxlenEngine::GameObject* root);
    template <typename T> static bool CanHandleEvent(OxlenEngine::GameObject* gameObject);
    // Appends the object's handlers of kind T: none for an engine-null or inactive object; behaviours only
    // while active and enabled, other components always. A null list raises System.ArgumentNullException.
    template <typename T>
    static void GetEventList(OxlenEngine::GameObject* gameObject,
                             ScriptingList<IEventSystemHandler*>* results);
    template <typename T> static bool ShouldSendToComponent(OxlenEngine::Component* component);
    // The record as R; a record of another type raises System.ArgumentException naming both types, a null
    // one System.NullReferenceException.
    template <typename R> static R* ValidateEventData(BaseEventData* data);
    // The root's transform and its ancestors, nearest first; empty for an engine-null root.
    static void GetEventChain(OxlenEngine::GameObject* root,
                              ScriptingList<OxlenEngine::Transform*>* eventChain);

    static ObjectPool* HandlerListPool();
    // Logs a handler failure with the handler as context.
    static void LogHandlerFailure(ScriptingObject* exception, ScriptingObject* handler);
    // Logs the failure to view a listed handler as the kind's interface.
    static void LogCastFailure(ScriptingClass* interfaceClass, ScriptingObject* entry);
    [[noreturn]] static void RaiseInvalidEventData(BaseEventData* data, ScriptingClass* expected);
};

template <typename R> R* EventDispatch::ValidateEventData(BaseEventData* data)
{
    if (data == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    if (!script_runtime::IsSubclassOf(data->GetClass(), script_runtime::ClassOf<R>()))
        RaiseInvalidEventData(data, script_runtime::ClassOf<R>());
    return static_cast<R*>(data);
}

template <typename T> bool EventDispatch::ShouldSendToComponent(OxlenEngine::Component* component)
{
    if (component == nullptr ||
        !script_runtime::IsSubclassOf(component->GetClass(), script_runtime::ClassOf<T>()))
        return false;
    if (script_runtime::IsSubclassOf(component->GetClass(),
                                     script_runtime::ClassOf<OxlenEngine::Behaviour>()))
        return static_cast<OxlenEngine::Behaviour*>(component)->get_isActiveAndEnabled();
    return true;
}

template <typename T>
void EventDispatch::GetEventList(OxlenEngine::GameObject* gameObject,
                                 ScriptingList<IEventSystemHandler*>* results)
{
    if (results == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentNullException", Texts::kNullResults);
    if (IsEngineNull(gameObject) || !gameObject->get_activeInHierarchy())
        return;
    ScriptingList<OxlenEngine::Component*>* components = ListPool<OxlenEngine::Component*>::Get();
    gameObject->GetComponents<OxlenEngine::Component>(components);
    for (int32_t i = 0; i < components->GetCount(); ++i)
        if (ShouldSendToComponent<T>((*components)[i]))
            results->Add(script_runtime::ObjectAs<IEventSystemHandler>((*components)[i]));
    ListPool<OxlenEngine::Component*>::Release(components);
}

template <typename T>
bool EventDispatch::Execute(OxlenEngine::GameObject* target, BaseEventData* eventData,
                            EventFunction<T> function)
{
    auto* handlers = HandlerListPool()->GetAs<ScriptingList<IEventSystemHandler*>>();
    GetEventList<T>(target, handlers);
    // The count is read again at each step: a handler may change the list under the walk.
    for (int32_t i = 0; i < handlers->GetCount(); ++i)
    {
        ScriptingObject* entry = (*handlers)[i];
        if (!script_runtime::IsSubclassOf(entry->GetClass(), script_runtime::ClassOf<T>()))
        {
            LogCastFailure(script_runtime::ClassOf<T>(), entry);
            continue;
        }
        try
        {
            function(script_runtime::ObjectAs<T>(entry), eventData);
        }
        catch (const script_runtime::ScriptExceptionCarrier& carrier)
        {
            LogHandlerFailure(carrier.GetException(), entry);
        }
    }
    const int32_t handlerCount = handlers->GetCount();
    HandlerListPool()->Release(handlers);
    return handlerCount > 0;
}

template <typename T>
OxlenEngine::GameObject* EventDispatch::ExecuteHierarchy(OxlenEngine::GameObject* root,
                                                         BaseEventData* eventData, EventFunction<T> function)
{
    ScriptingList<OxlenEngine::Transform*>* chain = ListPool<OxlenEngine::Transform*>::Get();
    GetEventChain(root, chain);
    OxlenEngine::GameObject* handled = nullptr;
    for (int32_t i = 0; i < chain->GetCount() && handled == nullptr; ++i)
    {
        // A handler may have destroyed an object of the chain at once.
        if (IsEngineNull((*chain)[i]))
            continue;
        OxlenEngine::GameObject* candidate = (*chain)[i]->get_gameObject();
        if (Execute<T>(candidate, eventData, function))
            handled = candidate;
    }
    ListPool<OxlenEngine::Transform*>::Release(chain);
    return handled;
}

template <typename T> bool EventDispatch::CanHandleEvent(OxlenEngine::GameObject* gameObject)
{
    auto* handlers = HandlerListPool()->GetAs<ScriptingList<IEventSystemHandler*>>();
    GetEventList<T>(gameObject, handlers);
    const bool handles = handlers->GetCount() != 0;
    HandlerListPool()->Release(handlers);
    return handles;
}

template <typename T> OxlenEngine::GameObject* EventDispatch::GetEventHandler(OxlenEngine::GameObject* root)
{
    if (IsEngineNull(root))
        return nullptr;
    for (OxlenEngine::Transform* t = root->get_transform(); t != nullptr; t = t->get_parentInternal())
        if (CanHandleEvent<T>(t->get_gameObject()))
            return t->get_gameObject();
    return nullptr;
}

void RegisterEventDispatch(script_runtime::ImageBuilder& image);
} // namespace UIPackage
