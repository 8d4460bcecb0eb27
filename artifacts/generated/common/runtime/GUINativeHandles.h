#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstdint>
#include <cstring>

struct GUIContent;

// What the natives of the immediate-mode GUI share: the native record a script handle keeps in its first
// field ("m_Ptr", right after the object header), and the conversion of a script GUIContent.
namespace gui_native_handles
{
inline intptr_t PointerOf(const ScriptingObject* handle)
{
    intptr_t pointer = 0;
    std::memcpy(&pointer, reinterpret_cast<const uint8_t*>(handle) + kScriptingObjectHeaderSize,
                sizeof(pointer));
    return pointer;
}

inline void SetPointer(ScriptingObject* handle, intptr_t pointer)
{
    std::memcpy(reinterpret_cast<uint8_t*>(handle) + kScriptingObjectHeaderSize, &pointer, sizeof(pointer));
}

// The handle's record; a null handle or one without a record raises System.NullReferenceException "GetRef".
template <typename Record> Record& RecordOf(const ScriptingObject* handle)
{
    if (handle == nullptr || PointerOf(handle) == 0)
        RaiseNullReferenceException("GetRef");
    return *reinterpret_cast<Record*>(PointerOf(handle));
}

// A record at a native pointer a script passes; null raises "GetRef".
template <typename Record> Record& RecordAt(intptr_t pointer)
{
    if (pointer == 0)
        RaiseNullReferenceException("GetRef");
    return *reinterpret_cast<Record*>(pointer);
}

// A new default record (label EditorGui) at the handle; a null handle raises "GetRef".
template <typename Record> void MakeRecord(ScriptingObject* handle)
{
    if (handle == nullptr)
        RaiseNullReferenceException("GetRef");
    SetPointer(handle, reinterpret_cast<intptr_t>(OXLEN_NEW(Record, kMemEditorGui)));
}

// Frees the handle's record; one without a record is left alone, a null handle raises "GetRef".
template <typename Record> void FreeRecord(ScriptingObject* handle)
{
    if (handle == nullptr)
        RaiseNullReferenceException("GetRef");
    if (PointerOf(handle) == 0)
        return;
    OXLEN_DELETE(reinterpret_cast<Record*>(PointerOf(handle)), kMemEditorGui);
    SetPointer(handle, 0);
}

// The script content as the one process-wide native content, overwritten by the next call: its text,
// tooltip and image (the texture's instance ID, 0 when null or not a texture). A null content warns
// "GUIContent is null. Use GUIContent.none." and converts empty.
const GUIContent& NativeContentOf(ScriptingObject* content);
} // namespace gui_native_handles
