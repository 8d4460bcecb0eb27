#pragma once
#include "Runtime/serialization/transfer/GenerateIDFunctor.h"

#include <cstdint>
#include <set>
#include <vector>

class Object;

// Collects the objects reached through references whose meta flags carry 0x40: given to a reference visit,
// it resolves each such reference (which may load its object) and records every object found once; the set
// both collects and ends cycles. Objects found are visited in turn from a work list, depth first in the order
// their routines visit references, so a long chain of references needs no nested visits.
class IDCollectorFunctor final : public GenerateIDFunctor
{
public:
    static constexpr TransferMetaFlags kFollowedReference = 0x40;

    explicit IDCollectorFunctor(std::set<int32_t>& collected) : m_Collected(collected) {}

    // Answers the ID unchanged; an ID with meta flag 0x40 whose object exists and is new is recorded and its
    // object queued for a visit.
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override;
    // Visits the queued objects' references until none is left.
    void VisitQueued();

private:
    std::set<int32_t>& m_Collected;
    std::vector<Object*> m_ToVisit;
};

// Collects the object (its ID with meta flag 0x40) and everything it reaches into the set.
void CollectReferencedInstanceIDs(Object* object, std::set<int32_t>& collected);
