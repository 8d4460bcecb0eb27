#include "Runtime/shaders/procedural/SubstanceLinkedData.h"

#include "Runtime/foundation/memory/MemoryManager.h"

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

// No Substance system exists yet to forget the record or defer the handle's release behind its batch, so the
// last holder releases the handle through the kit at once.
void SubstanceLinkedData::ReleaseOwner()
{
    if (ownerCount.fetch_sub(1) != 1)
        return;
    SubstanceKit::ReleaseHandle(handle);
    if (!packageOwned)
        OXLEN_FREE(kMemSubstance, bytes);
    this->~SubstanceLinkedData();
    OXLEN_FREE(kMemSubstance, this);
}
