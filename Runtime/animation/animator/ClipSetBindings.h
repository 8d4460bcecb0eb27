#pragma once
#include "Runtime/animation/vantor/memory/Allocator.h"
#include "Runtime/objects/modules/AnimationInterface.h"

#include <cstdint>

class AnimationClip;

namespace vantor
{
struct ClipBindingSet;
} // namespace vantor

// One transform channel the clips animate: the transform's path hash and the channel (1 position,
// 2 rotation, 3 scale).
struct TransformChannelBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
};

// The union of the values a set of clips animates, fixed once per controller: the float, object and
// transform bindings in the order their values sit in the value arrays, the constant values of the
// transform channels that hold one value over every clip, and the clip binding set with each clip's map
// from value to curve. Every array comes from the allocator given to BuildClipSetBindings.
struct ClipSetBindings
{
    uint64_t m_FloatCount = 0;
    CurveBinding* m_FloatBindings = nullptr;
    uint64_t m_ObjectCount = 0;
    CurveBinding* m_ObjectBindings = nullptr;
    // The transform bindings before this index vary in at least one clip; the rest are constant.
    uint64_t m_VaryingTransformCount = 0;
    uint64_t m_TransformCount = 0;
    TransformChannelBinding* m_TransformBindings = nullptr;
    // The constant transform bindings' values in binding order: 3 floats for a position or scale, 4 for a
    // rotation.
    uint64_t m_ConstantValueCount = 0;
    float* m_ConstantValues = nullptr;
    vantor::ClipBindingSet* m_AnimationSet = nullptr;
};

// The bindings of the clips (null entries allowed); null when an allocation is refused.
ClipSetBindings* BuildClipSetBindings(AnimationClip* const* clips, uint32_t clipCount,
                                      vantor::memory::Allocator& allocator);
// Whether the clips move or turn the animated root itself (a position or rotation binding of path 0).
bool AnimatesGenericRoot(const ClipSetBindings& bindings);
// Frees the lists, the clip binding set and the record; null does nothing.
void DestroyClipSetBindings(ClipSetBindings* bindings, vantor::memory::Allocator& allocator);

// The strict order of the bindings' values: transform bindings first, by channel and path, then the others
// by class, object flag, custom type, path, script and attribute.
bool CurveBindingLess(const CurveBinding& left, const CurveBinding& right);
