/*
 * Creates the shared record of a linked package and tears it down when its owner count reaches
 * zero.
 */
#include "Runtime/shaders/procedural/SubstanceLinkedData.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/shaders/procedural/SubstanceSystem.h"

#include <new>

namespace
{
constexpr size_t kRecordAlignment = 32;
} // namespace

SubstanceLinkedData* SubstanceLinkedData::Create()
{
    void* storage = OXLEN_MALLOC_ALIGNED(kMemSubstance, sizeof(SubstanceLinkedData), kRecordAlignment);
    return storage != nullptr ? new (storage) SubstanceLinkedData : nullptr;
}

// Without a Substance system the last holder releases the handle through the kit at once.
void SubstanceLinkedData::ReleaseOwner()
{
    // fetch_sub returns the count before the subtraction, so 1 marks the last owner; one thread
    // alone goes on to the teardown.
    if (ownerCount.fetch_sub(1) != 1)
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
    {
        system->ForgetLinkedData(*this);
        system->ReleaseKitHandle(handle);
    }
    else
        SubstanceKit::ReleaseHandle(handle);
    if (!packageOwned)
        OXLEN_FREE(kMemSubstance, bytes);
    // The record was built by placement new in aligned storage, so destruction and freeing are
    // separate steps.
    this->~SubstanceLinkedData();
    OXLEN_FREE(kMemSubstance, this);
}
