#pragma once
#include "Runtime/objects/Object.h"

// The base of every serializable class; it adds nothing to Object but its class ID.
class EditorExtension : public Object
{
    OXLEN_CLASS(EditorExtension, Object)

public:
    EditorExtension(MemoryLabel label, ObjectCreationMode) : Object(label) {}
};

void RegisterEditorExtensionClass();
