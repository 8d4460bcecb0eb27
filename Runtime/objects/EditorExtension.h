#pragma once
#include "Runtime/objects/Object.h"

// The base of every serializable class; it adds nothing to Object but its class ID.
class EditorExtension : public Object
{
public:
    using Super = Object;
    static constexpr int32_t kClassID = 18;
    static constexpr const char* kClassName = "EditorExtension";
    static constexpr bool kIsAbstract = false;
    static constexpr uint8_t kExtraClassFlag = 0;

    EditorExtension(MemoryLabel label, ObjectCreationMode) : Object(label) {}

    int32_t GetClassIdVirtual() const override { return kClassID; }
};

void RegisterEditorExtensionClass();
