#pragma once
#include "Runtime/animation/vantor/clips/ClipCurves.h"
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/animation/vantor/values/ValueArray.h"

#include <cstdint>

class AnimationClip;

// The clip records of an Animator's controller binding: the clip binding set its curve binding builds (the
// clips with, per clip, where each bound value's curves lie, the value bindings, the value array constant
// and the masks) and the per-clip sampling caches with one curve output shared by all clips. A creation
// either makes the whole record or, when an allocation is refused, releases what it made and answers null.
namespace vantor
{
// One clip of the set: the clip, its curve count and, per value group of the bound value array (positions,
// quaternions, scales, floats, ints), the index of each value's first curve among the clip's sampled
// floats, -1 for a value the clip does not animate. The builder allocates the five arrays from the set's
// allocator; the set releases them.
struct alignas(8) ClipBindingEntry
{
    AnimationClip* m_Clip = nullptr;
    uint32_t m_CurveCount = 0;
    int16_t* m_PositionCurves = nullptr;
    int16_t* m_QuaternionCurves = nullptr;
    int16_t* m_ScaleCurves = nullptr;
    int16_t* m_FloatCurves = nullptr;
    int16_t* m_IntCurves = nullptr;
};

struct alignas(8) ClipBindingSet
{
    uint32_t m_MaskCount = 0;
    uint32_t m_ClipCount = 0;
    // Zero-filled at creation.
    ClipBindingEntry* m_Clips = nullptr;
    uint32_t m_ValueCount = 0;
    // All -1 at creation.
    int32_t* m_ValueBindings = nullptr;
    ValueArrayConstant* m_ValueConstant = nullptr;
    // All null at creation.
    ValueArrayMask** m_Masks = nullptr;
    // The value index of the gravity weight.
    int32_t m_GravityWeightIndex = -1;
    // The byte stride of the int value table the clip copies read; the builder stores 4.
    int32_t m_IntTableStride = -1;
    // A flag of every clip ORed in by the builder.
    uint8_t m_ClipFlags = 0;
};

struct alignas(8) ClipCacheSet
{
    uint32_t m_Count = 0;
    // Per clip, its sampling cache, null for a clip without curve data.
    ClipCurveCache** m_Caches = nullptr;
    // Room for the largest curve count among the clips.
    ClipCurveOutput* m_Output = nullptr;
};

ClipBindingSet* CreateClipBindingSet(uint32_t clipCount, uint32_t maskCount, uint32_t valueCount,
                                     memory::Allocator& allocator);
// Releases every mask, every clip entry's five arrays, the entries, the value bindings, the mask array,
// the value array constant and the record; null does nothing.
void DestroyClipBindingSet(ClipBindingSet* set, memory::Allocator& allocator);

// A cache for each clip with curve data, over the curve count stored in its entry (useStoredCurveCount) or
// the clip's total, and an output for the largest of those counts (0 without such clips), and at least for
// every clip's streamed and dense values, which sampling writes whatever the count.
ClipCacheSet* CreateClipCacheSet(const ClipBindingSet& set, bool useStoredCurveCount,
                                 memory::Allocator& allocator);
// Releases every cache, the cache array, the output and the record; null does nothing.
void DestroyClipCacheSet(ClipCacheSet* caches, memory::Allocator& allocator);
} // namespace vantor
