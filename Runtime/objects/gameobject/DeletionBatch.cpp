/*
 * Collects objects in a fixed array and deletes them in runs, committing by itself when the array
 * is full, so a caller may add more than it announced but must end with Commit to delete the last,
 * partly filled run.
 */
#include "Runtime/objects/gameobject/DeletionBatch.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/deletion/BatchDelete.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectPersistence.h"
#include "Runtime/objects/registry/ObjectRegistry.h"

#include <algorithm>

DeletionBatch::DeletionBatch(size_t requestedCount) : m_Capacity(std::min(requestedCount, kMaxObjects)) {}

void DeletionBatch::Add(Object* object)
{
    if (object == nullptr)
        return;
    if (object->IsPersistent())
    {
        if (ObjectPersistence* persistence = ServiceSlot<ObjectPersistence>::Get())
            persistence->MakeObjectUnpersistent(object->GetInstanceID(), kUnpersistDestroyed);
    }
    AddLoaded(object);
}

void DeletionBatch::AddLoaded(Object* object)
{
    if (object == nullptr)
        return;
    if (m_Length == m_Capacity)
    {
        // For a requested count of 0, length and capacity are both 0: this commit does nothing and
        // the capacity becomes 256 before the slot is written.
        Commit();
        m_Capacity = kMaxObjects;
    }
    m_Slots[m_Length++] = object;
}

void DeletionBatch::Commit()
{
    if (m_Length == 0)
        return;
    {
        ObjectRegistryLock lock;
        for (size_t i = 0; i < m_Length; ++i)
            TeardownObject(m_Slots[i]);
    }
    ReleaseCommittedObjects(m_Slots, m_Length);
    m_Length = 0;
}
