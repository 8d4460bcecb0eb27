#include "Runtime/animation/animator/AvatarRootSearch.h"

#include "Runtime/animation/binding/AnimationBindingCache.h"
#include "Runtime/animation/vantor/avatar/AvatarConstant.h"
#include "Runtime/animation/vantor/skeleton/Skeleton.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/objects/transform/Transform.h"

#include <vector>

namespace
{
void CollectCandidates(Transform& transform, std::vector<Transform*>& candidates)
{
    candidates.push_back(&transform);
    for (size_t i = 0; i < transform.GetChildCount(); ++i)
        CollectCandidates(transform.GetChild(i), candidates);
}

// The skeleton nodes below the node matched to the transform that match its children, and theirs below.
// Each child node is looked for among the children from the one after the last match on, wrapping round,
// so that children in the skeleton's order are found at the first try.
uint32_t CountMatchesBelow(const vantor::Skeleton& skeleton, int32_t matchedNode, Transform& transform,
                           uint32_t running)
{
    const size_t childCount = transform.GetChildCount();
    uint32_t count = 0;
    size_t matchedChildren = 0;
    for (uint32_t node = 0; node < skeleton.m_NodeCount && childCount > 0; ++node)
    {
        if (skeleton.m_Node[node].m_ParentId != matchedNode)
            continue;
        for (size_t k = 0; k < childCount; ++k)
        {
            Transform& child = transform.GetChild((matchedChildren + k) % childCount);
            const uint32_t childRunning = ContinueBindingHash(running, '/', child.GetName());
            if (CRC32Done(childRunning) != skeleton.m_ID[node])
                continue;
            ++matchedChildren;
            count += 1 + CountMatchesBelow(skeleton, static_cast<int32_t>(node), child, childRunning);
            break;
        }
    }
    return count;
}

uint32_t CountNamedChildren(const vantor::AvatarConstant& avatar, Transform& transform)
{
    uint32_t count = 0;
    for (uint32_t i = 0; i < avatar.m_SkeletonNameIDCount; ++i)
    {
        for (size_t c = 0; c < transform.GetChildCount(); ++c)
        {
            const char* name = transform.GetChild(c).GetName();
            if (CRC32Done(ContinueBindingHash(CRC32Begin(), '/', name)) == avatar.m_SkeletonNameIDArray[i])
                ++count;
        }
    }
    return count;
}
} // namespace

Transform& FindAvatarRoot(Transform& ownTransform, const vantor::AvatarConstant& avatar,
                          bool hasTransformHierarchy)
{
    if (avatar.m_AvatarSkeleton.IsNull())
        return ownTransform;
    const vantor::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    std::vector<Transform*> candidates;
    CollectCandidates(ownTransform, candidates);
    Transform* best = &ownTransform;
    uint32_t bestCount = 0;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        Transform& candidate = *candidates[i];
        const uint32_t count = hasTransformHierarchy ? CountMatchesBelow(skeleton, 0, candidate, CRC32Begin())
                                                     : CountNamedChildren(avatar, candidate);
        if (count > bestCount)
        {
            bestCount = count;
            best = &candidate;
        }
        // No candidate after this one can hold more matches than it has transforms after it.
        if (bestCount >= candidates.size() - i - 1)
            break;
    }
    return *best;
}
