#pragma once
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/ScriptInterface.h"

namespace UIPackage
{
struct BaseEventData;
struct PointerEventData;
struct AxisEventData;

// The base of every handler interface; it has no operation.
struct IEventSystemHandler : script_runtime::ScriptInterface
{
};

// The handler interfaces, one operation each, receiving the record of their kind. `Record` is that record's
// type; the interface's one operation is its script method, found on the handler's class.
struct IPointerEnterHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IPointerExitHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IPointerDownHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IPointerUpHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IPointerClickHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IBeginDragHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IInitializePotentialDragHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IDragHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IEndDragHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IDropHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IScrollHandler : IEventSystemHandler
{
    using Record = PointerEventData;
};
struct IUpdateSelectedHandler : IEventSystemHandler
{
    using Record = BaseEventData;
};
struct ISelectHandler : IEventSystemHandler
{
    using Record = BaseEventData;
};
struct IDeselectHandler : IEventSystemHandler
{
    using Record = BaseEventData;
};
struct IMoveHandler : IEventSystemHandler
{
    using Record = AxisEventData;
};
struct ISubmitHandler : IEventSystemHandler
{
    using Record = BaseEventData;
};
struct ICancelHandler : IEventSystemHandler
{
    using Record = BaseEventData;
};

// Runs the interface's operation on the handler with the record, through the runtime (the handler's class
// provides it, whatever image it comes from). An exception of the handler goes on to the caller.
void CallHandlerOperation(ScriptingObject* handler, ScriptingClass* interfaceClass,
                          ScriptingObject* eventData);

template <typename Interface> void CallHandler(Interface* handler, typename Interface::Record* eventData)
{
    CallHandlerOperation(handler, script_runtime::ClassOf<Interface>(), eventData);
}

// The handler interfaces, in their declaration order (begin drag before initialize potential drag).
void RegisterHandlerInterfaces(script_runtime::ImageBuilder& image);
} // namespace UIPackage
