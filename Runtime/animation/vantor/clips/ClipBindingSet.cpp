/*
 * Builds and tears down the two records a controller binding needs: the set of clips with its
 * value bindings and masks, and the sampling caches made from that set. Both creators share one
 * pattern: each allocation lowers a common ok flag when refused, and a failed creation hands the
 * partly built record to its own destroy function. That works because arrays start zero-filled and
 * a count is stored as 0 when its array is null. The caches read the clips' curve data, so the
 * entries must be filled in before CreateClipCacheSet runs.
 */
#include "Runtime/animation/vantor/clips/ClipBindingSet.h"

#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/vantor/memory/RecordAllocation.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vantor
{
namespace
{
// count elements of T zero-filled, or null for 0 (sets ok false when refused).
template <typename T> T* AllocateZeroed(uint32_t count, memory::Allocator& allocator, bool& ok)
{
    // An empty array is no failure: null comes back with ok untouched, so callers must judge by ok
    // and not by the pointer.
    if (count == 0)
        return nullptr;
    void* memory = allocator.Allocate(sizeof(T) * count, alignof(T));
    if (memory == nullptr)
    {
        // The flag is lowered here and never raised, so several calls can share it and be checked
        // once at the end.
        ok = false;
        return nullptr;
    }
    std::memset(memory, 0, sizeof(T) * count);
    return static_cast<T*>(memory);
}

void Release(void* memory, memory::Allocator& allocator)
{
    if (memory != nullptr)
        allocator.Deallocate(memory);
}

// The clip's runtime clip when it has curve data, else null.
const ClipMuscleConstant* CurveDataOf(const ClipBindingEntry& entry)
{
    if (entry.m_Clip == nullptr)
        return nullptr;
    const ClipMuscleConstant* constant = entry.m_Clip->GetRuntimeClip();
    return constant == nullptr || constant->m_Clip.IsNull() ? nullptr : constant;
}
} // namespace

ClipBindingSet* CreateClipBindingSet(uint32_t clipCount, uint32_t maskCount, uint32_t valueCount,
                                     memory::Allocator& allocator)
{
    ClipBindingSet* set = memory::NewRecord<ClipBindingSet>(allocator);
    if (set == nullptr)
        return nullptr;
    bool ok = true;
    set->m_Clips = AllocateZeroed<ClipBindingEntry>(clipCount, allocator, ok);
    // The count follows the array, so the loops in DestroyClipBindingSet never index a null array
    // after a refusal.
    set->m_ClipCount = set->m_Clips == nullptr ? 0 : clipCount;
    set->m_ValueBindings = AllocateZeroed<int32_t>(valueCount, allocator, ok);
    set->m_ValueCount = set->m_ValueBindings == nullptr ? 0 : valueCount;
    // With a refused or empty array the count is 0 and nothing is written through the null
    // pointer.
    std::fill_n(set->m_ValueBindings, set->m_ValueCount, -1);
    set->m_Masks = AllocateZeroed<ValueArrayMask*>(maskCount, allocator, ok);
    set->m_MaskCount = set->m_Masks == nullptr ? 0 : maskCount;
    if (!ok)
    {
        DestroyClipBindingSet(set, allocator);
        return nullptr;
    }
    return set;
}

void DestroyClipBindingSet(ClipBindingSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    // What the masks and entries point to goes first, while the arrays holding those pointers
    // still exist.
    for (uint32_t i = 0; i < set->m_MaskCount; ++i)
        DestroyValueArrayMask(set->m_Masks[i], allocator);
    for (uint32_t i = 0; i < set->m_ClipCount; ++i)
    {
        const ClipBindingEntry& entry = set->m_Clips[i];
        for (int16_t* curves : {entry.m_PositionCurves, entry.m_QuaternionCurves, entry.m_ScaleCurves,
                                entry.m_FloatCurves, entry.m_IntCurves})
            Release(curves, allocator);
    }
    Release(set->m_Clips, allocator);
    Release(set->m_ValueBindings, allocator);
    Release(set->m_Masks, allocator);
    DestroyValueArrayConstant(set->m_ValueConstant, allocator);
    allocator.Deallocate(set);
}

ClipCacheSet* CreateClipCacheSet(const ClipBindingSet& set, bool useStoredCurveCount,
                                 memory::Allocator& allocator)
{
    ClipCacheSet* caches = memory::NewRecord<ClipCacheSet>(allocator);
    if (caches == nullptr)
        return nullptr;
    bool ok = true;
    caches->m_Caches = AllocateZeroed<ClipCurveCache*>(set.m_ClipCount, allocator, ok);
    caches->m_Count = caches->m_Caches == nullptr ? 0 : set.m_ClipCount;
    uint64_t largest = 0;
    for (uint32_t i = 0; i < caches->m_Count && ok; ++i)
    {
        const ClipMuscleConstant* constant = CurveDataOf(set.m_Clips[i]);
        if (constant == nullptr)
            continue;
        const uint32_t count =
            useStoredCurveCount ? set.m_Clips[i].m_CurveCount : GetClipCurveCount(*constant);
        caches->m_Caches[i] = CreateClipCurveCache(*constant->m_Clip, count, allocator);
        // A refused cache ends the loop; the later slots stay null from the zero fill, which the
        // release accepts.
        ok = caches->m_Caches[i] != nullptr;
        // Sampling writes every streamed and dense value whatever the count, so the output holds them too.
        const ClipCurveData& data = *constant->m_Clip;
        // Added in 64 bits so that two large counts cannot wrap. With a stored count of 10, 8
        // streamed and 6 dense curves, the output gets room for 14 floats.
        const uint64_t sampled =
            uint64_t{data.m_StreamedClip.m_CurveCount} + uint64_t{data.m_DenseClip.m_CurveCount};
        largest = std::max({largest, uint64_t{count}, sampled});
    }
    if (ok && largest > std::numeric_limits<uint32_t>::max())
        ok = false;
    if (ok)
    {
        // Without any curve data the largest count is 0 and the output record is still made, with
        // no value array.
        caches->m_Output = CreateClipCurveOutputForCount(static_cast<uint32_t>(largest), allocator);
        ok = caches->m_Output != nullptr;
    }
    if (!ok)
    {
        DestroyClipCacheSet(caches, allocator);
        return nullptr;
    }
    return caches;
}

void DestroyClipCacheSet(ClipCacheSet* caches, memory::Allocator& allocator)
{
    if (caches == nullptr)
        return;
    for (uint32_t i = 0; i < caches->m_Count; ++i)
        DestroyClipCurveCache(caches->m_Caches[i], allocator);
    Release(caches->m_Caches, allocator);
    DestroyClipCurveOutput(caches->m_Output, allocator);
    allocator.Deallocate(caches);
}
} // namespace vantor
