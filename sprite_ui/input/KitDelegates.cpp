/*
 * Packs each callback's single argument into the pointer array that InvokeWithArguments takes, and
 * registers the four delegate types with the script image. A record goes in by its address, a
 * control as the object pointer itself.
 */
#include "sprite_ui/input/KitDelegates.h"

#include "script_api/delegates/DelegateClass.h"
#include "sprite_ui/input/KitInterfaces.h"

namespace SpriteUI
{
void PointerInputDelegate::Invoke(POINTER_INFO& ptr)
{
    // This is the address of the caller's own record, so a handler's changes reach the caller.
    void* arguments[] = {&ptr};
    InvokeWithArguments(arguments);
}

void ControlDelegate::Invoke(IUIObject* control)
{
    void* arguments[] = {control};
    InvokeWithArguments(arguments);
}

void DragDropDelegate::Invoke(KitDragDropParams params)
{
    void* arguments[] = {&params};
    InvokeWithArguments(arguments);
}

void KeyboardCommitDelegate::Invoke(IKeyFocusable* control)
{
    void* arguments[] = {control};
    InvokeWithArguments(arguments);
}

void RegisterKitDelegates(script_runtime::ImageBuilder& image)
{
    OxlenEngine::RegisterDelegateClass<PointerInputDelegate>(image, "", "PointerInputDelegate");
    OxlenEngine::RegisterDelegateClass<ControlDelegate>(image, "", "ControlDelegate");
    OxlenEngine::RegisterDelegateClass<DragDropDelegate>(image, "", "DragDropDelegate");
    OxlenEngine::RegisterDelegateClass<KeyboardCommitDelegate>(image, "", "KeyboardCommitDelegate");
}
} // namespace SpriteUI
