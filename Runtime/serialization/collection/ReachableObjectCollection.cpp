#include "Runtime/serialization/collection/ReachableObjectCollection.h"

#include "Runtime/objects/Object.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"

#include <algorithm>

int32_t IDCollectorFunctor::GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags)
{
    if ((metaFlags & kFollowedReference) == 0 || instanceID == 0)
        return instanceID;
    Object* object = DereferencePPtr(instanceID);
    if (object != nullptr && m_Collected.insert(instanceID).second)
        m_ToVisit.push_back(object);
    return instanceID;
}

void IDCollectorFunctor::VisitQueued()
{
    while (!m_ToVisit.empty())
    {
        // The references of one object are queued in visit order; they are taken from the end, so they are
        // reversed first to keep the depth-first order of the visits.
        Object* object = m_ToVisit.back();
        m_ToVisit.pop_back();
        const size_t before = m_ToVisit.size();
        ReferenceRemapTransfer transfer(0, *this, false);
        object->RemapObjectReferences(transfer);
        std::reverse(m_ToVisit.begin() + static_cast<std::ptrdiff_t>(before), m_ToVisit.end());
    }
}

void CollectReferencedInstanceIDs(Object* object, std::set<int32_t>& collected)
{
    if (object == nullptr)
        return;
    IDCollectorFunctor functor(collected);
    functor.GenerateInstanceID(object->GetInstanceID(), IDCollectorFunctor::kFollowedReference);
    functor.VisitQueued();
}
