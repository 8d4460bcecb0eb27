#pragma once
#include "game/input/InputTypes.h"

namespace Morrowcart
{
struct FieldController;

// Where listeners subscribe: the list of sources is built anew on every call and holds only the input hub
// (asking for it makes the hub).
struct InputSourceRegistry : ScriptingObject
{
    static ScriptingList<IInputSource*>* GetSources();
    // For every source: the button handler, then the axis handler.
    static void SubscribeAll(ButtonEventHandler* buttonHandler, AxisEventHandler* axisHandler);
    // The same removals from the hub while one exists; where none does, nothing is made.
    static void UnsubscribeAll(ButtonEventHandler* buttonHandler, AxisEventHandler* axisHandler);
    static void AddButtonHandlerToAll(ButtonEventHandler* handler);
    static void AddAxisHandlerToAll(AxisEventHandler* handler);
    // The play field's listeners ignore input while the field controller's area kind locks the player's input
    // or the run's current outcome record is of kind 12.
    static bool IsFieldControlLocked(FieldController* fieldController);
};

void RegisterInputSourceRegistry(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
