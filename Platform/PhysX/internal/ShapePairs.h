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
    // The count of shape changes (PxShape::pairChanges) when the revisions and the threshold were last
    // brought up to date.
    PxU64 changesSeen = 0;
    // The distance within which the pair touches: the sum of its shapes' contact offsets, 0 for triggers.
    PxReal touchThreshold = 0.0f;
    // Never the same for two pairs of the table: Bullet's pair and manifold of two single shapes carry it
    // with the pair's place (see ShapePairs::stampOf).
    PxU32 serial = 0;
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

// The pairs lie side by side in one array, found through an open-addressed index of their keys: every
// broadphase pair looks its decision up once per step and the step's end walks every pair, so a lookup is
// one probe of the index and one read of the array, and the walk reads the array in order. A pair's place
// in the array changes when a pair is removed or added: a reference to a pair holds only until then.
class ShapePairs
{
public:
    explicit ShapePairs(const PxSceneDesc& description);

    // The pair of two shapes, filtered now when it is new or a shape's filtering changed since.
    ShapePair& pairFor(PxShape& a, PxShape& b);
    ShapePair* find(const PxShape& a, const PxShape& b);
    // A pair's place and serial in one word, never 0. Bullet's broadphase pair or manifold of the pair's
    // two shapes keeps it, so that the next steps find the pair without reading the shapes or the index:
    // the stamp still names the pair while the pair is in that place.
    PxU64 stampOf(const ShapePair& pair) const;
    // The pair a stamp names (null for 0, or when the pair moved or left), brought up to date as pairFor.
    ShapePair* pairForStamp(PxU64 stamp);
    // The pair a stamp names, as it is.
    ShapePair* stamped(PxU64 stamp);
    // The pair's touch threshold, read from its shapes when one of them changed since it was kept.
    static PxReal TouchThresholdOf(const ShapePair& pair);

    // Removes the pairs for which remove(pair) answers true.
    template <typename Remove> void eraseIf(Remove&& remove)
    {
        for (PxU32 index = 0; index < m_Entries.size();)
        {
            ++m_Visits;
            Entry& entry = m_Entries[index];
            if (!remove(entry.pair))
            {
                ++index;
                continue;
            }
            // The last pair moves into this place and is looked at next.
            unlist(entry.key, entry.pair);
            eraseAt(index);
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
            const PxU32 index = m_Index[slotOf(key)].entry;
            ShapePair& pair = m_Entries[index].pair;
            const int side = pair.shapes[0] == &shape ? 0 : 1;
            leave(pair, side);
            unlistSide(key, pair, 1 - side);
            eraseAt(index);
        }
    }
    size_t size() const { return m_Entries.size(); }
    // Pairs looked at by removals so far (the growth of removal cost is tested on it).
    PxU64 visits() const { return m_Visits; }

private:
    struct Entry
    {
        PxU64 key;
        ShapePair pair;
    };
    // A place of the index: a key and where its pair lies, or kNoEntry for an empty place.
    struct IndexSlot
    {
        PxU64 key;
        PxU32 entry;
    };
    static constexpr PxU32 kNoEntry = 0xffffffffu;

    static PxU64 KeyOf(const PxShape& a, const PxShape& b);
    // The index place of the key, or the empty place where it would go.
    size_t slotOf(PxU64 key) const;
    size_t homeOf(PxU64 key) const;
    // The array place of the key's pair, or kNoEntry. The step meets the pairs mostly in the order they
    // were added, so the place after the cursor (the last one found) is tried before the index.
    PxU32 entryOf(PxU64 key, PxU32& cursor) const;
    // Doubles the index, keeping its load at a half or less.
    void growIndex();
    // Removes the pair at `index` from the array and the index; the last pair takes its place.
    void eraseAt(PxU32 index);
    void filter(ShapePair& pair);
    // Filters again when a shape's filtering changed, and renews the threshold, once per count of changes.
    void refresh(ShapePair& pair);
    void list(PxU64 key, ShapePair& pair);
    void unlist(PxU64 key, ShapePair& pair);
    void unlistSide(PxU64 key, ShapePair& pair, int side);

    const PxSceneDesc& m_Description;
    std::vector<Entry> m_Entries;
    // A power of two places, linearly probed.
    std::vector<IndexSlot> m_Index;
    int m_IndexShift = 0;
    // The last places pairFor and find found.
    PxU32 m_PairForCursor = 0;
    PxU32 m_FindCursor = 0;
    // For every shape id, the keys of its pairs.
    std::unordered_map<PxU32, std::vector<PxU64>> m_PairsOfShape;
    PxU32 m_NextSerial = 1;
    PxU64 m_Visits = 0;
};

// The attribute word of a shape for the filter shader: actor kind, kinematic and trigger bits.
PxFilterObjectAttributes AttributesOf(const PxShape& shape);
} // namespace physx::kit
