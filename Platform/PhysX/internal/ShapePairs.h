#pragma once
#include "Platform/PhysX/PxSceneDesc.h"
#include "Platform/PhysX/PxShape.h"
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
    // Where the pair's key stands in each shape's own list of pairs.
    PxU32 listSlots[2] = {0, 0};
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

    // Removes the pairs for which remove(pair) answers true.
    template <typename Remove> void eraseIf(Remove&& remove)
    {
        for (auto it = m_Pairs.begin(); it != m_Pairs.end();)
        {
            ++m_Visits;
            if (!remove(it->second))
            {
                ++it;
                continue;
            }
            unlist(it->first, it->second);
            it = m_Pairs.erase(it);
        }
    }
    // Hands every pair of one shape to leave(pair, side of the shape) and removes them: the cost is the
    // shape's own pairs, whatever the size of the table.
    template <typename Leave> void eraseShape(const PxShape& shape, Leave&& leave)
    {
        auto list = m_PairsOfShape.find(shape.id());
        if (list == m_PairsOfShape.end())
            return;
        const std::vector<PxU64> keys = std::move(list->second);
        m_PairsOfShape.erase(list);
        for (const PxU64 key : keys)
        {
            ++m_Visits;
            auto it = m_Pairs.find(key);
            ShapePair& pair = it->second;
            const int side = pair.shapes[0] == &shape ? 0 : 1;
            leave(pair, side);
            unlistSide(key, pair, 1 - side);
            m_Pairs.erase(it);
        }
    }
    size_t size() const { return m_Pairs.size(); }
    // Pairs looked at by removals so far (the growth of removal cost is tested on it).
    PxU64 visits() const { return m_Visits; }

private:
    static PxU64 KeyOf(const PxShape& a, const PxShape& b);
    void filter(ShapePair& pair);
    void list(PxU64 key, ShapePair& pair);
    void unlist(PxU64 key, ShapePair& pair);
    void unlistSide(PxU64 key, ShapePair& pair, int side);

    const PxSceneDesc& m_Description;
    std::unordered_map<PxU64, ShapePair> m_Pairs;
    // For every shape id, the keys of its pairs.
    std::unordered_map<PxU32, std::vector<PxU64>> m_PairsOfShape;
    PxU64 m_Visits = 0;
};

// The attribute word of a shape for the filter shader: actor kind, kinematic and trigger bits.
PxFilterObjectAttributes AttributesOf(const PxShape& shape);
} // namespace physx::kit
