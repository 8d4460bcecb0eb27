/*
 * Counts the holders of an operation and runs its one completion callback: finishing calls
 * completion and clean-up, cancelling calls the clean-up alone, and either one clears the callback
 * first.
 */
#include "Runtime/serialization/loading/AsyncOperation.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

void AsyncOperation::Retain()
{
    m_ReferenceCount.fetch_add(1, std::memory_order_seq_cst);
}

void AsyncOperation::Release()
{
    // fetch_add returns the count before the change, so 1 means this call gave up the last
    // reference; at 2 the operation stays.
    if (m_ReferenceCount.fetch_add(-1, std::memory_order_seq_cst) == 1)
        OXLEN_DELETE(this, m_Label);
}

void AsyncOperation::SetCoroutineCallback(CompletionCallback completion, Object* owner, void* userData,
                                          CleanupCallback cleanup)
{
    // The ID is kept instead of the pointer, so an owner destroyed while waiting is found missing
    // when the callback is invoked.
    m_TargetInstanceID = owner != nullptr ? owner->GetInstanceID() : 0;
    m_Completion = completion;
    m_Cleanup = cleanup;
    m_UserData = userData;
}

// Both clear the callback before calling out: the callbacks may release references to the operation, and
// nothing of it is touched once they ran.
void AsyncOperation::InvokeCoroutineCallback()
{
    CompletionCallback completion = m_Completion;
    if (completion == nullptr)
        return;
    m_Completion = nullptr;
    CleanupCallback cleanup = m_Cleanup;
    void* userData = m_UserData;
    // A missing owner skips only the completion; the clean-up still gets the user data.
    if (Object* target = DereferencePPtr(m_TargetInstanceID))
        completion(target, userData);
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::CancelCoroutineCallback()
{
    if (m_Completion == nullptr)
        return;
    m_Completion = nullptr;
    if (m_Cleanup != nullptr)
        m_Cleanup(m_UserData);
}
