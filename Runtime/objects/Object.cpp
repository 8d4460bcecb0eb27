/*
 * Implements the shared state of engine objects: a packed flags word, a link to a script object, a
 * listener list and the default transfer entry points. The flag setters change their own bits and
 * preserve the rest. The event methods pass the list head to the event manager, and the transfer
 * methods look up a function by class ID and run it. Script handles go through a service that may
 * be absent, so its pointer is tested before use.
 */
#include "Runtime/objects/Object.h"

#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/classes/ClassTransferFunctions.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/script/ScriptHandleService.h"

namespace
{
// A pointer to a member of ClassTransferFunctions, so one helper can serve all six transfer kinds
// by being told which slot to read.
template <typename TransferKind>
using ClassTransferSlot = void (*ClassTransferFunctions::*)(Object&, TransferKind&);

// Runs the registered function of the object's class for this kind, if there is one.
template <typename TransferKind>
void RunClassTransfer(Object& object, TransferKind& transfer, ClassTransferSlot<TransferKind> slot)
{
    // Asks the virtual class ID, not the flag bits, because those bits are 0 until
    // WriteClassIDBits has run.
    const ClassTransferFunctions* functions = FindClassTransferFunctions(object.GetClassIdVirtual());
    if (functions != nullptr && functions->*slot != nullptr)
        (functions->*slot)(object, transfer);
}
} // namespace

Object::Object(MemoryLabel label) : m_Flags(static_cast<uint32_t>(label) & kLabelMask) {}

void Object::SetHideFlags(uint32_t flags)
{
    // Clears bits 14-19, then inserts the masked value: flags 0x41 are cut to 0x01 and stored as
    // 0x4000. Without the mask, higher bits would spill into the persistent bit and the class ID.
    m_Flags =
        (m_Flags & ~(kHideFlagsMask << kHideFlagsShift)) | ((flags & kHideFlagsMask) << kHideFlagsShift);
}

const char* Object::GetClassName() const
{
    return GetClassNameFromID(GetClassID());
}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Flags |= kPersistentBit;
    else
        m_Flags &= ~kPersistentBit;
}

void Object::SetCachedScriptObject(ScriptingObject* scriptObject)
{
    ScriptHandleService* service = ServiceSlot<ScriptHandleService>::Get();
    if (scriptObject != nullptr)
    {
        // A handle of an earlier script object would otherwise keep that object alive for good.
        if (m_ScriptHandle != 0 && service != nullptr)
            service->ScriptingGCHandleFree(m_ScriptHandle);
        m_ScriptHandle = service != nullptr ? service->ScriptingGCHandleNew(scriptObject) : 0;
        m_CachedScriptObject = scriptObject;
        return;
    }
    // Tests the pointer and not the handle, since an object attached while there was no service
    // has handle 0.
    if (m_CachedScriptObject == nullptr)
        return;
    if (service != nullptr)
    {
        // The back pointer is cleared while the handle still keeps the script object alive; after
        // the free it could be collected.
        service->ScriptingObjectSetCachedPtr(m_CachedScriptObject, nullptr);
        service->ScriptingGCHandleFree(m_ScriptHandle);
    }
    m_ScriptHandle = 0;
    m_CachedScriptObject = nullptr;
}

void Object::WriteClassIDBits()
{
    uint32_t classID = static_cast<uint32_t>(GetClassIdVirtual());
    // Keeps bits 0-20 and replaces the rest, so class ID 1 becomes 0x200000. Eleven bits are left
    // for the ID, so 2047 is the largest that fits.
    m_Flags = (m_Flags & ((1u << kClassIDShift) - 1)) | (classID << kClassIDShift);
}

void Object::AddEvent(EventCallback callback, void* userData)
{
    GetEventManager().AddListener(m_EventListHead, callback, userData);
}

void Object::RemoveEvent(EventCallback callback, void* userData)
{
    GetEventManager().RemoveListener(m_EventListHead, callback, userData);
}

bool Object::HasEvent(EventCallback callback, void* userData) const
{
    return EventManager::HasListener(m_EventListHead, callback, userData);
}

void Object::InvokeEvent(int32_t eventCode)
{
    EventManager::InvokeListeners(m_EventListHead, this, eventCode);
}

void Object::WriteObject(StreamWriteTransfer& transfer)
{
    RunClassTransfer(*this, transfer, &ClassTransferFunctions::writeObject);
}

void Object::ReadObject(StreamReadTransfer& transfer)
{
    RunClassTransfer(*this, transfer, &ClassTransferFunctions::readObject);
}

void Object::RemapObjectReferences(ReferenceRemapTransfer& transfer)
{
    RunClassTransfer(*this, transfer, &ClassTransferFunctions::remapObjectReferences);
}

void Object::BuildObjectTypeTree(TypeTreeBuildTransfer& transfer)
{
    RunClassTransfer(*this, transfer, &ClassTransferFunctions::buildObjectTypeTree);
}

void Object::ReadObjectSwapped(SwappedStreamReadTransfer& transfer)
{
    RunClassTransfer(*this, transfer, &ClassTransferFunctions::readObjectSwapped);
}

void Object::ReadObjectSafe(TypeTreeReadTransfer& transfer)
{
    RunClassTransfer(*this, transfer, &ClassTransferFunctions::readObjectSafe);
}
