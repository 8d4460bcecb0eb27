#pragma once
#include "Platform/PhysX/PxSceneDesc.h"
#include "Platform/PhysX/PxSimulationEventCallback.h"

#include <unordered_map>
#include <vector>

class btPersistentManifold;

// The shape pairs of a scene: for every pair whose bounds overlap, what the filter shader decided (asked
// once per new pair, and again when a shape's filter data or flags change) and whether it touched at the
// end of the last step.
namespace physx::kit
{
struct ShapePair
{
    // Ordered by actor, then shape: the order in which the filter shader and the reports see them.
    PxShape* shapes[2] = {nullptr, nullptr};
    PxU32 revisions[2] = {0, 0};
    PxPairFlags pairFlags;
    // Contacts are generated (not suppressed or killed, and a detection flag is set).
    bool collides = false;
    // Contacts push (solve flag, and no trigger in the pair).
    bool solves = false;
    bool trigger = false;
    bool touching = false;
    bool touchingNow = false;
    // Met by the step (in the broadphase or through a manifold); pairs not met are forgotten after it.
    bool seen = false;
    // The manifold that showed the touch in this step, and whether its first body is the pair's second shape.
    const btPersistentManifold* manifold = nullptr;
    bool manifoldSwapped = false;
};

// The reports one step (or the removals between steps) leave for fetchResults.
struct SceneReports
{
    void clear();
    bool empty() const { return headers.empty() && triggers.empty(); }
    // Points the pairs at their contact points, once every point is stored.
    void resolvePoints();

    std::vector<PxContactPairHeader> headers;
    // For header i, its pairs are pairs[firstPair[i]] .. pairs[firstPair[i + 1]].
    std::vector<PxU32> firstPair;
    std::vector<PxContactPair> pairs;
    // For pair j, its points start at points[firstPoint[j]].
    std::vector<PxU32> firstPoint;
    std::vector<PxContactPairPoint> points;
    std::vector<PxTriggerPair> triggers;
};

class ShapePairs
{
public:
    explicit ShapePairs(const PxSceneDesc& description);

    // The pair of two shapes, filtered now when it is new or a shape's filtering changed since.
    ShapePair& pairFor(PxShape& a, PxShape& b);
    ShapePair* find(const PxShape& a, const PxShape& b);

    template <typename Visit> void forEach(Visit&& visit)
    {
        for (auto& [key, pair] : m_Pairs)
            visit(key, pair);
    }
    // Removes the pairs for which remove(pair) answers true.
    template <typename Remove> void eraseIf(Remove&& remove)
    {
        for (auto it = m_Pairs.begin(); it != m_Pairs.end();)
            it = remove(it->second) ? m_Pairs.erase(it) : std::next(it);
    }
    size_t size() const { return m_Pairs.size(); }

private:
    static PxU64 KeyOf(const PxShape& a, const PxShape& b);
    void filter(ShapePair& pair);

    const PxSceneDesc& m_Description;
    std::unordered_map<PxU64, ShapePair> m_Pairs;
};

// The attribute word of a shape for the filter shader: actor kind, kinematic and trigger bits.
PxFilterObjectAttributes AttributesOf(const PxShape& shape);
} // namespace physx::kit
