/*
 * Merges the curve bindings of a set of clips into one value layout and works out, for each clip,
 * which curve feeds which value. BuildClipSetBindings first gathers every clip's bindings in a
 * sorted map that marks each as varying or constant, then numbers the values, and last allocates
 * and fills the output. The map's records are the shared state: collecting sets their curve count
 * and state, numbering sets their type and index, and filling the clip maps and lists reads all of
 * these, so the stages can't be reordered. A refused allocation ends in DestroyClipSetBindings,
 * which also frees a half-built result.
 */
#include "Runtime/animation/animator/ClipSetBindings.h"

#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"
#include "Runtime/animation/vantor/clips/ClipCurves.h"
#include "Runtime/animation/vantor/clips/ClipMuscleConstant.h"
#include "Runtime/animation/vantor/memory/RecordAllocation.h"
#include "Runtime/animation/vantor/values/KnownValueNames.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"
#include "Runtime/objects/classes/ClassIDs.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace
{
// Value types of the value array constant; kNoSlot marks a binding that takes no value.
constexpr uint32_t kFloatSlot = 1;
constexpr uint32_t kObjectSlot = 3;
constexpr uint32_t kPositionSlot = 6;
constexpr uint32_t kRotationSlot = 7;
constexpr uint32_t kScaleSlot = 8;
constexpr uint32_t kNoSlot = 10;
// The custom type of the Animator's own values, which no value slot holds.
constexpr uint8_t kAnimatorOwnCustomType = 8;

// A record starts as kNew when the map first creates it. From there it may go to kConstant or
// kVarying, and from kConstant to kVarying, but never back, so the order of the clips doesn't
// change the final state.
enum class BindingState : uint8_t
{
    kNew = 0,
    kConstant = 2,
    kVarying = 3,
};

// What is known of one binding over all clips. The type and index stay at kNoSlot and -1 until
// AssignSlot runs, and for good if the binding takes no value. Only the first curveCount floats of
// the constants are meaningful, and only while the state is kConstant.
struct BindingRecord
{
    uint32_t type = kNoSlot;
    int32_t index = -1;
    uint32_t curveCount = 1;
    BindingState state = BindingState::kNew;
    std::array<float, 4> constants = {};
};

struct BindingOrder
{
    bool operator()(const CurveBinding& left, const CurveBinding& right) const
    {
        return CurveBindingLess(left, right);
    }
};

using BindingMap = std::map<CurveBinding, BindingRecord, BindingOrder>;

bool IsTransformBinding(const CurveBinding& binding)
{
    return binding.classID == ClassID::Transform;
}

// The curve count a binding takes from its clip: 3 for a position or scale, 4 for a rotation, else 1.
uint32_t CurveCountOf(const CurveBinding& binding)
{
    if (!IsTransformBinding(binding))
        return 1;
    if (binding.attribute == 2)
        return 4;
    return binding.attribute == 1 || binding.attribute == 3 ? 3 : 1;
}

// Null for a missing clip, for a clip without a runtime clip and for one whose curve data is null;
// CollectClipBindings then treats all of the clip's bindings as varying.
const vantor::ClipCurveData* ClipCurveDataOf(const AnimationClip* clip)
{
    if (clip == nullptr || clip->GetRuntimeClip() == nullptr)
        return nullptr;
    return clip->GetRuntimeClip()->m_Clip.Get();
}

// Adds the clip's bindings to the set: a transform channel read from constant curves stays constant while
// every clip gives it the same bytes, anything else varies.
void CollectClipBindings(const AnimationClip& clip, BindingMap& bindings)
{
    const vantor::ClipCurveData* data = ClipCurveDataOf(&clip);
    // Curves are numbered through the streamed, the dense and then the constant curves. With 10
    // streamed and 4 dense curves, curve 14 is the first constant one and its value is element 0
    // of the constant values.
    const uint64_t firstConstant =
        data == nullptr ? 0 : uint64_t{data->m_StreamedClip.m_CurveCount} + data->m_DenseClip.m_CurveCount;
    const uint64_t constantCount = data == nullptr ? 0 : data->m_ConstantClip.m_CurveCount;
    uint64_t curve = 0;
    for (const ClipGenericBinding& stored : clip.GetClipBindingConstant().genericBindings)
    {
        const CurveBinding binding = stored.ToCurveBinding();
        BindingRecord& record = bindings[binding];
        record.curveCount = CurveCountOf(binding);
        // The whole binding must lie within the constant curves. With firstConstant 14 and 3
        // constant curves, a position at curve 14 passes (0 + 3 <= 3) but a rotation there does
        // not (0 + 4 > 3). The first comparison also keeps the unsigned subtraction from wrapping,
        // here and in the copy below.
        const bool constant = data != nullptr && curve >= firstConstant &&
                              curve - firstConstant + record.curveCount <= constantCount;
        if (IsTransformBinding(binding) && constant && record.state != BindingState::kVarying)
        {
            std::array<float, 4> values = {};
            std::memcpy(values.data(), data->m_ConstantClip.m_Values.Get() + (curve - firstConstant),
                        sizeof(float) * record.curveCount);
            // The first clip to hold the binding sets the reference bytes and later clips are
            // compared with them. Since bytes are compared, 0 and -0 count as different and make
            // the channel vary. A clip without the binding never gets here and leaves the state
            // alone.
            if (record.state == BindingState::kNew)
            {
                record.state = BindingState::kConstant;
                record.constants = values;
            }
            else if (std::memcmp(values.data(), record.constants.data(), sizeof(float) * record.curveCount) !=
                     0)
                record.state = BindingState::kVarying;
        }
        else
            record.state = BindingState::kVarying;
        // Advances for every stored binding, whether or not it will take a value, because the next
        // binding's curves start right after this one's.
        curve += record.curveCount;
    }
}

// The next free index of each value type while slots are handed out, and the number of values of
// that type afterwards.
struct SlotCounts
{
    uint32_t positions = 0;
    uint32_t rotations = 0;
    uint32_t scales = 0;
    uint32_t floats = 0;
    uint32_t objects = 0;
};

// Gives the binding the next index within its own type, so positions, rotations, scales, floats
// and objects each count from 0. A transform attribute other than 1, 2 or 3 and the Animator's own
// values find no counter and keep kNoSlot and -1.
void AssignSlot(const CurveBinding& binding, BindingRecord& record, SlotCounts& counts)
{
    uint32_t* next = nullptr;
    if (IsTransformBinding(binding))
    {
        if (binding.attribute == 1)
            next = &counts.positions, record.type = kPositionSlot;
        else if (binding.attribute == 2)
            next = &counts.rotations, record.type = kRotationSlot;
        else if (binding.attribute == 3)
            next = &counts.scales, record.type = kScaleSlot;
    }
    else if (binding.isObjectCurve != 0)
        next = &counts.objects, record.type = kObjectSlot;
    else if (!(binding.classID == ClassID::Animator && binding.customType == kAnimatorOwnCustomType))
        next = &counts.floats, record.type = kFloatSlot;
    if (next == nullptr)
        return;
    record.index = static_cast<int32_t>((*next)++);
}

// A count of 0 gives null without being a failure. The flag is only ever cleared here, so a caller
// can make several allocations in a row and test it once at the end.
template <typename T> T* AllocateArray(uint64_t count, vantor::memory::Allocator& allocator, bool& ok)
{
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(T) * count, alignof(T));
    ok = ok && memory != nullptr;
    return static_cast<T*>(memory);
}

void ReleaseBlock(void* memory, vantor::memory::Allocator& allocator)
{
    if (memory != nullptr)
        allocator.Deallocate(memory);
}

// The five maps of a clip entry, all -1, then each bound value's first curve among the clip's curves; the
// entry's curve count covers its last varying binding and every curve the clip's channel table names.
bool FillClipEntry(vantor::ClipBindingEntry& entry, const BindingMap& bindings, const SlotCounts& counts,
                   vantor::memory::Allocator& allocator)
{
    bool ok = true;
    entry.m_PositionCurves = AllocateArray<int16_t>(counts.positions, allocator, ok);
    entry.m_QuaternionCurves = AllocateArray<int16_t>(counts.rotations, allocator, ok);
    entry.m_ScaleCurves = AllocateArray<int16_t>(counts.scales, allocator, ok);
    entry.m_FloatCurves = AllocateArray<int16_t>(counts.floats, allocator, ok);
    entry.m_IntCurves = AllocateArray<int16_t>(counts.objects, allocator, ok);
    // Arrays already obtained stay in the entry; the caller drops the whole set when this returns
    // false.
    if (!ok)
        return false;
    std::fill_n(entry.m_PositionCurves, counts.positions, int16_t{-1});
    std::fill_n(entry.m_QuaternionCurves, counts.rotations, int16_t{-1});
    std::fill_n(entry.m_ScaleCurves, counts.scales, int16_t{-1});
    std::fill_n(entry.m_FloatCurves, counts.floats, int16_t{-1});
    std::fill_n(entry.m_IntCurves, counts.objects, int16_t{-1});
    // An entry without a clip keeps its maps, so that looking up any value in it yields -1.
    if (entry.m_Clip == nullptr)
        return true;
    uint32_t curve = 0;
    uint32_t sampled = 0;
    for (const ClipGenericBinding& stored : entry.m_Clip->GetClipBindingConstant().genericBindings)
    {
        // The lookup can't miss as long as CollectClipBindings has seen this same clip, since it
        // put each of the clip's bindings in the map; otherwise at() would throw.
        const BindingRecord& record = bindings.at(stored.ToCurveBinding());
        int16_t* map = nullptr;
        switch (record.type)
        {
        case kPositionSlot:
            map = entry.m_PositionCurves;
            break;
        case kRotationSlot:
            map = entry.m_QuaternionCurves;
            break;
        case kScaleSlot:
            map = entry.m_ScaleCurves;
            break;
        case kFloatSlot:
            map = entry.m_FloatCurves;
            break;
        case kObjectSlot:
            map = entry.m_IntCurves;
            break;
        default:
            break;
        }
        if (map != nullptr)
            map[record.index] = static_cast<int16_t>(curve);
        curve += record.curveCount;
        // Constant bindings don't raise the count by themselves, but one lying before a varying
        // binding is covered. A varying position (curves 0 to 2) followed by a constant rotation
        // (3 to 6) gives 3; a varying float at curve 7 would make it 8.
        if (record.state == BindingState::kVarying)
            sampled = curve;
    }
    if (const vantor::ClipMuscleConstant* constant = entry.m_Clip->GetRuntimeClip())
    {
        // Negative entries name no curve. With a count of 3 so far, an entry of 5 raises it to 6.
        for (int32_t index : constant->m_IndexArray)
        {
            if (index >= 0)
                sampled = std::max(sampled, static_cast<uint32_t>(index) + 1);
        }
    }
    entry.m_CurveCount = sampled;
    return true;
}

void FillValueConstant(vantor::ValueConstant& value, uint32_t id, uint32_t type, int32_t index)
{
    value.m_ID = id;
    value.m_Type = type;
    value.m_Index = static_cast<uint32_t>(index);
}
} // namespace

// Two transform bindings are compared by channel and path alone, so ones that differ in other
// fields share a single map record. A position of path 9 comes before a rotation of path 2,
// because the channel is compared first.
bool CurveBindingLess(const CurveBinding& left, const CurveBinding& right)
{
    const bool leftTransform = IsTransformBinding(left);
    const bool rightTransform = IsTransformBinding(right);
    if (leftTransform && rightTransform)
    {
        if (left.attribute != right.attribute)
            return left.attribute < right.attribute;
        return left.path < right.path;
    }
    // Class -1 stands for a transform, which puts it ahead of every class whose number is 0 or
    // more.
    const int32_t leftClass = leftTransform ? -1 : static_cast<int16_t>(left.classID);
    const int32_t rightClass = rightTransform ? -1 : static_cast<int16_t>(right.classID);
    if (leftClass != rightClass)
        return leftClass < rightClass;
    if (left.isObjectCurve != right.isObjectCurve)
        return left.isObjectCurve < right.isObjectCurve;
    if (left.customType != right.customType)
        return left.customType < right.customType;
    if (left.path != right.path)
        return left.path < right.path;
    if (left.script != right.script)
        return left.script < right.script;
    return left.attribute < right.attribute;
}

ClipSetBindings* BuildClipSetBindings(AnimationClip* const* clips, uint32_t clipCount,
                                      vantor::memory::Allocator& allocator)
{
    vantor::ClipBindingSet* set = vantor::CreateClipBindingSet(clipCount, 1, 0, allocator);
    if (set == nullptr)
        return nullptr;
    ClipSetBindings* result = vantor::memory::NewRecord<ClipSetBindings>(allocator);
    // The set isn't owned by a record yet, so it has to be freed on its own here; from the
    // assignment below on, DestroyClipSetBindings frees both.
    if (result == nullptr)
    {
        vantor::DestroyClipBindingSet(set, allocator);
        return nullptr;
    }
    result->m_AnimationSet = set;

    BindingMap bindings;
    for (uint32_t i = 0; i < set->m_ClipCount; ++i)
    {
        // A null clip still takes up its entry, which keeps entry i matched to clips[i].
        set->m_Clips[i].m_Clip = clips[i];
        if (clips[i] == nullptr)
            continue;
        CollectClipBindings(*clips[i], bindings);
        set->m_ClipFlags |= static_cast<uint8_t>(clips[i]->GetClipBindingConstant().flags);
    }
    set->m_IntTableStride = 4;

    // Varying values first, then the constant ones, each in binding order.
    std::vector<BindingMap::value_type*> ordered;
    // The list points into the map's own nodes. They stay put because nothing is inserted from
    // here on, and the slots assigned through these pointers are what FillClipEntry later finds by
    // key.
    ordered.reserve(bindings.size());
    for (BindingState state : {BindingState::kVarying, BindingState::kConstant})
    {
        for (BindingMap::value_type& entry : bindings)
        {
            if (entry.second.state == state)
                ordered.push_back(&entry);
        }
    }
    SlotCounts counts;
    for (BindingMap::value_type* entry : ordered)
        AssignSlot(entry->first, entry->second, counts);

    bool ok = true;
    const uint64_t transformCount = uint64_t{counts.positions} + counts.rotations + counts.scales;
    result->m_TransformBindings = AllocateArray<TransformChannelBinding>(transformCount, allocator, ok);
    result->m_FloatBindings = AllocateArray<CurveBinding>(counts.floats, allocator, ok);
    result->m_ObjectBindings = AllocateArray<CurveBinding>(counts.objects, allocator, ok);
    uint64_t constantValues = 0;
    for (const BindingMap::value_type* entry : ordered)
    {
        // Must count just what the filling loop below copies: a constant binding without a slot is
        // left out in both places, or the array and its contents would disagree in length.
        if (entry->second.state == BindingState::kConstant && entry->second.type != kNoSlot)
            constantValues += entry->second.curveCount;
    }
    result->m_ConstantValues = AllocateArray<float>(constantValues, allocator, ok);
    const uint32_t valueCount = counts.floats + counts.objects + static_cast<uint32_t>(transformCount);
    set->m_ValueConstant = vantor::CreateValueArrayConstant(kNoSlot, valueCount, allocator);
    ok = ok && set->m_ValueConstant != nullptr;
    for (uint32_t i = 0; ok && i < set->m_ClipCount; ++i)
        ok = FillClipEntry(set->m_Clips[i], bindings, counts, allocator);
    if (!ok)
    {
        DestroyClipSetBindings(result, allocator);
        return nullptr;
    }

    vantor::ValueConstant* values = set->m_ValueConstant->m_ValueArray.Get();
    // Floats take the first places of the value array, then objects, then transforms. With 2
    // floats, 1 object and 3 transform channels these are places 0 to 1, 2, and 3 to 5. Transform
    // places run on across the three channel types, while the stored index counts within one type.
    uint32_t transformPosition = counts.floats + counts.objects;
    for (const BindingMap::value_type* entry : ordered)
    {
        const CurveBinding& binding = entry->first;
        const BindingRecord& record = entry->second;
        switch (record.type)
        {
        case kPositionSlot:
        case kRotationSlot:
        case kScaleSlot:
            if (record.state == BindingState::kVarying)
                result->m_VaryingTransformCount = result->m_TransformCount + 1;
            else
            {
                std::memcpy(result->m_ConstantValues + result->m_ConstantValueCount, record.constants.data(),
                            sizeof(float) * record.curveCount);
                result->m_ConstantValueCount += record.curveCount;
            }
            result->m_TransformBindings[result->m_TransformCount++] = {binding.path, binding.attribute};
            // A transform value is identified by its path hash, so the channels of one transform
            // share an ID and differ in type. Floats and objects use the attribute as their ID.
            FillValueConstant(values[transformPosition++], binding.path, record.type, record.index);
            break;
        case kObjectSlot:
            result->m_ObjectBindings[result->m_ObjectCount++] = binding;
            FillValueConstant(values[counts.floats + record.index], binding.attribute, record.type,
                              record.index);
            break;
        case kFloatSlot:
            result->m_FloatBindings[result->m_FloatCount++] = binding;
            FillValueConstant(values[record.index], binding.attribute, record.type, record.index);
            break;
        default:
            break;
        }
    }
    // Searches the value constant by ID, so it has to wait until the loop above has written the
    // IDs.
    set->m_GravityWeightIndex = vantor::FindValueIndex(
        set->m_ValueConstant, vantor::GetKnownValueID(vantor::kKnownValueGravityWeight));
    return result;
}

// Also works on a partly built record, as lists that were never allocated are null and get
// skipped. The record goes last because the other pointers are read from it.
void DestroyClipSetBindings(ClipSetBindings* bindings, vantor::memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    ReleaseBlock(bindings->m_FloatBindings, allocator);
    ReleaseBlock(bindings->m_ObjectBindings, allocator);
    ReleaseBlock(bindings->m_TransformBindings, allocator);
    ReleaseBlock(bindings->m_ConstantValues, allocator);
    vantor::DestroyClipBindingSet(bindings->m_AnimationSet, allocator);
    allocator.Deallocate(bindings);
}

bool AnimatesGenericRoot(const ClipSetBindings& bindings)
{
    // Looks at the constant channels as well as the varying ones, so a root held at one fixed
    // position still counts, whereas a scale of the root does not.
    for (uint64_t i = 0; i < bindings.m_TransformCount; ++i)
    {
        const TransformChannelBinding& binding = bindings.m_TransformBindings[i];
        if (binding.path == 0 && (binding.attribute == 1 || binding.attribute == 2))
            return true;
    }
    return false;
}
