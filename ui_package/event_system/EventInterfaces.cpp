#include "ui_package/event_system/EventInterfaces.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Invocation.h"
#include "ui_package/UIPackageImage.h"
#include "ui_package/event_system/EventData.h"

namespace UIPackage
{
namespace
{
template <typename Interface>
void RegisterHandlerInterface(script_runtime::ImageBuilder& image, const char* name, const char* operation)
{
    image.Interface<Interface>(kEventSystemsNamespace, name)
        .Implements(script_runtime::ClassOf<IEventSystemHandler>())
        .template AbstractMethod<void(typename Interface::Record*)>(operation);
}
} // namespace

void CallHandlerOperation(ScriptingObject* handler, ScriptingClass* interfaceClass,
                          ScriptingObject* eventData)
{
    void* arguments[] = {eventData};
    ScriptingObject* exception = nullptr;
    script_runtime::Invoke(interfaceClass->methods.front(), handler, arguments, &exception);
    if (exception != nullptr)
        script_runtime::Raise(exception);
}

void RegisterHandlerInterfaces(script_runtime::ImageBuilder& image)
{
    image.Interface<IEventSystemHandler>(kEventSystemsNamespace, "IEventSystemHandler");
    RegisterHandlerInterface<IPointerEnterHandler>(image, "IPointerEnterHandler", "OnPointerEnter");
    RegisterHandlerInterface<IPointerExitHandler>(image, "IPointerExitHandler", "OnPointerExit");
    RegisterHandlerInterface<IPointerDownHandler>(image, "IPointerDownHandler", "OnPointerDown");
    RegisterHandlerInterface<IPointerUpHandler>(image, "IPointerUpHandler", "OnPointerUp");
    RegisterHandlerInterface<IPointerClickHandler>(image, "IPointerClickHandler", "OnPointerClick");
    RegisterHandlerInterface<IBeginDragHandler>(image, "IBeginDragHandler", "OnBeginDrag");
    RegisterHandlerInterface<IInitializePotentialDragHandler>(image, "IInitializePotentialDragHandler",
                                                              "OnInitializePotentialDrag");
    RegisterHandlerInterface<IDragHandler>(image, "IDragHandler", "OnDrag");
    RegisterHandlerInterface<IEndDragHandler>(image, "IEndDragHandler", "OnEndDrag");
    RegisterHandlerInterface<IDropHandler>(image, "IDropHandler", "OnDrop");
    RegisterHandlerInterface<IScrollHandler>(image, "IScrollHandler", "OnScroll");
    RegisterHandlerInterface<IUpdateSelectedHandler>(image, "IUpdateSelectedHandler", "OnUpdateSelected");
    RegisterHandlerInterface<ISelectHandler>(image, "ISelectHandler", "OnSelect");
    RegisterHandlerInterface<IDeselectHandler>(image, "IDeselectHandler", "OnDeselect");
    RegisterHandlerInterface<IMoveHandler>(image, "IMoveHandler", "OnMove");
    RegisterHandlerInterface<ISubmitHandler>(image, "ISubmitHandler", "OnSubmit");
    RegisterHandlerInterface<ICancelHandler>(image, "ICancelHandler", "OnCancel");
}
} // namespace UIPackage
