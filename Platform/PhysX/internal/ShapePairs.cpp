/*
 * Keeps the filter decision for each pair of shapes in a dense array, with a hash index from pair
 * key to array place and a list of keys per shape. pairFor looks a pair up or creates it, lists it
 * under both shapes and runs the filter shader; later lookups pass through refresh, which does
 * nothing until some shape changes. Removal fills the gap with the last entry, so the array, the
 * index, the per-shape lists and the slots stored in each pair must be updated together. Stamps
 * give a shortcut back to a pair and stop matching once it moves.
 */
#include "Platform/PhysX/internal/ShapePairs.h"
#include "Platform/PhysX/PxRigidDynamic.h"

#include <utility>

namespace physx::kit
{
namespace
{
// Triggers report overlap; solid pairs touch within the sum of their shapes' contact offsets.
PxReal CurrentThreshold(const ShapePair& pair)
{
    return pair.trigger ? 0.0f : pair.shapes[0]->getContactOffset() + pair.shapes[1]->getContactOffset();
}
} // namespace

// The vectors keep their capacity, so a reused report object need not allocate again for a similar
// step.
void SceneReports::clear()
{
    headers.clear();
    firstPair.clear();
    pairs.clear();
    firstPoint.clear();
    points.clear();
    triggers.clear();
}

// Pointers are set last because growing `points` may reallocate it and leave earlier ones
// dangling. A pair whose points start at 5 gets points.data() + 5; a pair with no points gets
// null. Each pair needs its own entry in firstPoint.
void SceneReports::resolvePoints()
{
    for (size_t index = 0; index < pairs.size(); ++index)
        pairs[index].contactPoints =
            pairs[index].contactCount > 0 ? points.data() + firstPoint[index] : nullptr;
}

// A shape with no actor, or with one that is not a PxRigidDynamic, counts as static.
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

// The description is held by reference and read at each filtering, so it must outlive this table.
ShapePairs::ShapePairs(const PxSceneDesc& description) : m_Description(description)
{
    m_Entries.reserve(1024);
    m_Index.assign(2048, IndexSlot{0, kNoEntry});
    // The index has 2048 = 2^11 places, so shifting a 64-bit hash right by 53 leaves the 11 bits
    // that number them. The shift and the index size must change together.
    m_IndexShift = 64 - 11;
}

// The smaller id goes in the high half, so argument order does not matter: ids 7 and 3 give (3 <<
// 32) | 7 either way.
PxU64 ShapePairs::KeyOf(const PxShape& a, const PxShape& b)
{
    const PxU32 low = a.id() < b.id() ? a.id() : b.id();
    const PxU32 high = a.id() < b.id() ? b.id() : a.id();
    return (static_cast<PxU64>(low) << 32) | high;
}

size_t ShapePairs::homeOf(PxU64 key) const
{
    // Fibonacci hashing: the key's high bits after a multiply spread consecutive ids over the index.
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_IndexShift);
}

// The mask wraps the probe and relies on a power of two size. The loop ends because the index is
// at most half full, so an empty place is always met. Callers check `entry` to tell a hit from a
// free place.
size_t ShapePairs::slotOf(PxU64 key) const
{
    const size_t mask = m_Index.size() - 1;
    for (size_t slot = homeOf(key);; slot = (slot + 1) & mask)
        if (m_Index[slot].entry == kNoEntry || m_Index[slot].key == key)
            return slot;
}

void ShapePairs::growIndex()
{
    std::vector<IndexSlot> old = std::move(m_Index);
    m_Index.assign(old.size() * 2, IndexSlot{0, kNoEntry});
    // Must come before the reinsertion, since homeOf uses the shift: 2048 to 4096 places takes it
    // from 53 to 52. Entry numbers stay valid because the array is untouched.
    --m_IndexShift;
    for (const IndexSlot& slot : old)
        if (slot.entry != kNoEntry)
            m_Index[slotOf(slot.key)] = slot;
}

void ShapePairs::eraseAt(PxU32 index)
{
    // Backward-shift removal: each key after the hole that may sit in it moves back, so that no probe
    // meets an empty place before its key.
    const size_t mask = m_Index.size() - 1;
    size_t hole = slotOf(m_Entries[index].key);
    for (size_t next = (hole + 1) & mask; m_Index[next].entry != kNoEntry; next = (next + 1) & mask)
    {
        const size_t home = homeOf(m_Index[next].key);
        // A key may move back only if its home is not past the hole. With the hole at 5 and a key
        // at 6, home 5 gives 1 >= 1 and it moves; home 6 gives 0 >= 1 and it stays.
        if (((next - home) & mask) >= ((next - hole) & mask))
        {
            m_Index[hole] = m_Index[next];
            hole = next;
        }
    }
    m_Index[hole].entry = kNoEntry;
    const PxU32 last = static_cast<PxU32>(m_Entries.size() - 1);
    if (index != last)
    {
        m_Entries[index] = m_Entries[last];
        // Looked up only after the hole is closed, since the shift may have moved this key's index
        // place too.
        m_Index[slotOf(m_Entries[index].key)].entry = index;
    }
    m_Entries.pop_back();
}

PxU32 ShapePairs::entryOf(PxU64 key, PxU32& cursor) const
{
    const PxU32 next = cursor + 1;
    // The cursor is only a hint: removals may leave it stale, so both the bound and the key are
    // checked. A miss in the index leaves it unchanged.
    if (next < m_Entries.size() && m_Entries[next].key == key)
    {
        cursor = next;
        return next;
    }
    const PxU32 entry = m_Index[slotOf(key)].entry;
    if (entry != kNoEntry)
        cursor = entry;
    return entry;
}

ShapePair* ShapePairs::find(const PxShape& a, const PxShape& b)
{
    const PxU32 entry = entryOf(KeyOf(a, b), m_FindCursor);
    return entry != kNoEntry ? &m_Entries[entry].pair : nullptr;
}

// The pair must be an element of m_Entries, not a copy, as its address gives its place. Place 4
// with serial 9 yields (9 << 32) | 5.
PxU64 ShapePairs::stampOf(const ShapePair& pair) const
{
    // Every entry holds its pair at the same offset, so the distance between two pairs counts entries.
    const auto place = static_cast<PxU64>(reinterpret_cast<const char*>(&pair) -
                                          reinterpret_cast<const char*>(&m_Entries.front().pair)) /
                       sizeof(Entry);
    return (static_cast<PxU64>(pair.serial) << 32) | (place + 1);
}

ShapePair* ShapePairs::stamped(PxU64 stamp)
{
    // A stamp of 0 wraps to 0xffffffff here and fails the bound check below.
    const PxU32 place = static_cast<PxU32>(stamp) - 1;
    if (place >= m_Entries.size())
        return nullptr;
    ShapePair& pair = m_Entries[place].pair;
    // Another pair may have taken this place since the stamp was made; its different serial
    // rejects the stamp.
    return pair.serial == static_cast<PxU32>(stamp >> 32) ? &pair : nullptr;
}

ShapePair* ShapePairs::pairForStamp(PxU64 stamp)
{
    ShapePair* pair = stamped(stamp);
    if (pair != nullptr)
        refresh(*pair);
    return pair;
}

// Stores nothing, so it works on a const pair; the trigger flag is still the one from the last
// filtering.
PxReal ShapePairs::TouchThresholdOf(const ShapePair& pair)
{
    return pair.changesSeen == PxShape::pairChanges() ? pair.touchThreshold : CurrentThreshold(pair);
}

void ShapePairs::refresh(ShapePair& pair)
{
    // Without a change of a shape anywhere since the last look, the shapes need no reading.
    const PxU64 changes = PxShape::pairChanges();
    if (pair.changesSeen == changes)
        return;
    // The change count covers all shapes, so the revisions tell whether this pair is affected
    // before the shader is run again.
    if (pair.revisions[0] != pair.shapes[0]->filterRevision() ||
        pair.revisions[1] != pair.shapes[1]->filterRevision())
        filter(pair);
    // Follows the filtering because the threshold depends on the trigger flag set there.
    pair.touchThreshold = CurrentThreshold(pair);
    pair.changesSeen = changes;
}

// Both shapes must be attached to an actor, whose id is read for a new pair. The returned
// reference is lost when a later insertion reallocates the array.
ShapePair& ShapePairs::pairFor(PxShape& a, PxShape& b)
{
    const PxU64 key = KeyOf(a, b);
    const PxU32 entry = entryOf(key, m_PairForCursor);
    if (entry != kNoEntry)
    {
        ShapePair& pair = m_Entries[entry].pair;
        refresh(pair);
        return pair;
    }
    // Counts the pair about to be added: the 1025th gives 2050 > 2048 and doubles the index.
    // Growth has to precede slotOf, as it changes every key's place.
    if ((m_Entries.size() + 1) * 2 > m_Index.size())
        growIndex();
    const size_t slot = slotOf(key);
    m_Index[slot] = IndexSlot{key, static_cast<PxU32>(m_Entries.size())};
    m_Entries.push_back(Entry{key, ShapePair()});
    ShapePair& pair = m_Entries.back().pair;
    // Reports name the shape of the older actor first.
    PxShape* first = &a;
    PxShape* second = &b;
    const PxU32 firstActor = static_cast<const PxRigidActor*>(first->getActor())->id();
    const PxU32 secondActor = static_cast<const PxRigidActor*>(second->getActor())->id();
    if (secondActor < firstActor || (secondActor == firstActor && second->id() < first->id()))
        std::swap(first, second);
    pair.shapes[0] = first;
    pair.shapes[1] = second;
    pair.serial = m_NextSerial;
    // 0 is no serial.
    m_NextSerial = m_NextSerial == 0xffffffffu ? 1 : m_NextSerial + 1;
    list(key, pair);
    filter(pair);
    pair.touchThreshold = CurrentThreshold(pair);
    pair.changesSeen = PxShape::pairChanges();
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

// Has to run before eraseAt, while the index and the array still agree on where the list's last
// pair lies.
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
        // With keys A, B, C and A leaving slot 0, C is popped and written to slot 0, and its pair
        // must learn the new slot.
        keys[slot] = last;
        ShapePair& moved = m_Entries[m_Index[slotOf(last)].entry].pair;
        // The shared shape can be first in one pair and second in another, so the side is found
        // again for the moved pair.
        moved.listSlots[moved.shapes[0] == pair.shapes[side] ? 0 : 1] = slot;
    }
    if (keys.empty())
        m_PairsOfShape.erase(list);
}

void ShapePairs::filter(ShapePair& pair)
{
    PxShape& first = *pair.shapes[0];
    PxShape& second = *pair.shapes[1];
    // Recorded before the early return below, so that pairs within one actor also count as up to
    // date.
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
    // A pair can collide without solving: it is then detected but its contacts do not push.
    pair.solves = pair.collides && !pair.trigger && pairFlags.isSet(PxPairFlag::eSOLVE_CONTACT);
}
} // namespace physx::kit
