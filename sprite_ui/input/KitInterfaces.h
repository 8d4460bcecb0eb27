#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/ScriptInterface.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
// The kit's script interfaces, as they stand in signatures and fields. Each is registered with its members
// in their slot order, so that the engine's component search by an interface type finds the classes that
// implement it.

// The drag-and-drop members every control exposes (the base interface of IUIObject).
struct IDragDropObject : script_runtime::ScriptInterface
{
};

// The control interface through which the input manager delivers pointer events.
struct IUIObject : IDragDropObject
{
};

// A control that takes typed text.
struct IKeyFocusable : script_runtime::ScriptInterface
{
};

// An object that owns controls and panels.
struct IUIContainer : script_runtime::ScriptInterface
{
};

void RegisterKitInterfaces(script_runtime::ImageBuilder& image);
} // namespace SpriteUI
