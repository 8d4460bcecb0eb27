#include "Platform/PhysX/internal/ShapePairs.h"
#include "Platform/PhysX/PxRigidDynamic.h"

#include <utility>

namespace physx::kit
{
void SceneReports::clear()
{
    headers.clear();
    firstPair.clear();
    pairs.clear();
    firstPoint.clear();
    points.clear();
    triggers.clear();
}

void SceneReports::resolvePoints()
{
    for (size_t index = 0; index < pairs.size(); ++index)
        pairs[index].contactPoints =
            pairs[index].contactCount > 0 ? points.data() + firstPoint[index] : nullptr;
}

PxFilterObjectAttributes AttributesOf(const PxShape& shape)
{
    PxFilterObjectAttributes attributes = PxFilterObjectType::eRIGID_STATIC;
    const PxRigidActor* actor = shape.getActor();
    if (const PxRigidDynamic* body = actor != nullptr ? actor->is<PxRigidDynamic>() : nullptr)
    {
        attributes = PxFilterObjectType::eRIGID_DYNAMIC;
        if (body->isKinematic())
            attributes |= PxFilterObjectFlag::eKINEMATIC;
    }
    if (shape.getFlags().isSet(PxShapeFlag::eTRIGGER_SHAPE))
        attributes |= PxFilterObjectFlag::eTRIGGER;
    return attributes;
}

ShapePairs::ShapePairs(const PxSceneDesc& description) : m_Description(description)
{
    // Every broadphase pair looks its decision up once per step: short buckets keep that cheap.
    m_Pairs.max_load_factor(0.5f);
    m_Pairs.reserve(1024);
}

PxU64 ShapePairs::KeyOf(const PxShape& a, const PxShape& b)
{
    const PxU32 low = a.id() < b.id() ? a.id() : b.id();
    const PxU32 high = a.id() < b.id() ? b.id() : a.id();
    return (static_cast<PxU64>(low) << 32) | high;
}

ShapePair* ShapePairs::find(const PxShape& a, const PxShape& b)
{
    auto it = m_Pairs.find(KeyOf(a, b));
    return it != m_Pairs.end() ? &it->second : nullptr;
}

ShapePair& ShapePairs::pairFor(PxShape& a, PxShape& b)
{
    auto [it, inserted] = m_Pairs.try_emplace(KeyOf(a, b));
    ShapePair& pair = it->second;
    if (inserted)
    {
        // Reports name the shape of the older actor first.
        PxShape* first = &a;
        PxShape* second = &b;
        const PxU32 firstActor = static_cast<const PxRigidActor*>(first->getActor())->id();
        const PxU32 secondActor = static_cast<const PxRigidActor*>(second->getActor())->id();
        if (secondActor < firstActor || (secondActor == firstActor && second->id() < first->id()))
            std::swap(first, second);
        pair.shapes[0] = first;
        pair.shapes[1] = second;
        list(it->first, pair);
        filter(pair);
    }
    else if (pair.revisions[0] != pair.shapes[0]->filterRevision() ||
             pair.revisions[1] != pair.shapes[1]->filterRevision())
    {
        filter(pair);
    }
    return pair;
}

void ShapePairs::list(PxU64 key, ShapePair& pair)
{
    for (int side = 0; side < 2; ++side)
    {
        std::vector<PxU64>& keys = m_PairsOfShape[pair.shapes[side]->id()];
        pair.listSlots[side] = static_cast<PxU32>(keys.size());
        keys.push_back(key);
    }
}

void ShapePairs::unlist(PxU64 key, ShapePair& pair)
{
    unlistSide(key, pair, 0);
    unlistSide(key, pair, 1);
}

void ShapePairs::unlistSide(PxU64 key, ShapePair& pair, int side)
{
    auto list = m_PairsOfShape.find(pair.shapes[side]->id());
    if (list == m_PairsOfShape.end())
        return;
    std::vector<PxU64>& keys = list->second;
    // The last key takes the leaving key's slot, so removal costs no scan of the list.
    const PxU32 slot = pair.listSlots[side];
    const PxU64 last = keys.back();
    keys.pop_back();
    if (last != key)
    {
        keys[slot] = last;
        ShapePair& moved = m_Pairs.find(last)->second;
        moved.listSlots[moved.shapes[0] == pair.shapes[side] ? 0 : 1] = slot;
    }
    if (keys.empty())
        m_PairsOfShape.erase(list);
}

void ShapePairs::filter(ShapePair& pair)
{
    PxShape& first = *pair.shapes[0];
    PxShape& second = *pair.shapes[1];
    pair.revisions[0] = first.filterRevision();
    pair.revisions[1] = second.filterRevision();
    // The shapes of one actor never meet: a trigger on a body does not touch the body's own colliders.
    if (first.getActor() == second.getActor())
    {
        pair.pairFlags = PxPairFlags();
        pair.trigger = false;
        pair.collides = false;
        pair.solves = false;
        return;
    }
    const PxFilterObjectAttributes firstAttributes = AttributesOf(first);
    const PxFilterObjectAttributes secondAttributes = AttributesOf(second);
    PxPairFlags pairFlags;
    const PxFilterFlags filterFlags = m_Description.filterShader(
        firstAttributes, first.getSimulationFilterData(), secondAttributes, second.getSimulationFilterData(),
        pairFlags, m_Description.filterShaderData, m_Description.filterShaderDataSize);
    pair.pairFlags = pairFlags;
    pair.trigger = ((firstAttributes | secondAttributes) & PxFilterObjectFlag::eTRIGGER) != 0;
    const bool dropped = filterFlags.isSet(PxFilterFlag::eKILL) || filterFlags.isSet(PxFilterFlag::eSUPPRESS);
    const bool detects = pairFlags.isSet(PxPairFlag::eDETECT_DISCRETE_CONTACT) ||
                         pairFlags.isSet(PxPairFlag::eDETECT_CCD_CONTACT);
    // Trigger pairs report overlaps without asking for contact detection.
    pair.collides = !dropped && (pair.trigger || detects);
    pair.solves = pair.collides && !pair.trigger && pairFlags.isSet(PxPairFlag::eSOLVE_CONTACT);
}
} // namespace physx::kit
