#pragma once
#include "Runtime/animation/binding/LegacyCurveKeySet.h"
#include "Runtime/animation/binding/LegacyTypeTreeCache.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Object;
class Transform;

// The kind of a bound value (bits 0-3 of the kind word). Kind 7 keeps the blend-shape index in bits 4-31;
// kinds 11-13 keep the shader property id in bits 4-27 and the component in bits 28-31.
enum LegacyCurveKind : int32_t
{
    kLegacyCurveUnbound = 0,
    kLegacyCurvePosition = 1,
    kLegacyCurveRotation = 2,
    kLegacyCurveScale = 3,
    kLegacyCurveFloatField = 5,
    kLegacyCurveBoolField = 6,
    kLegacyCurveBlendShape = 7,
    kLegacyCurveActive = 8,
    kLegacyCurveMaterialReference = 9,
    kLegacyCurveSpriteReference = 10,
    kLegacyCurveMaterialFloat = 11,
    kLegacyCurveMaterialComponent = 12,
    kLegacyCurveMaterialScaleOffset = 13,
};

inline int32_t LegacyCurveKindOf(int32_t kindWord)
{
    return kindWord & 0xF;
}

// Where one key's value lives: the target at bind time (its instance ID tells a destroyed target apart), the
// address of the value (the material slot for kinds 11-13) and the kind word. The state mask belongs to the
// sampler: which of the active states animate the value.
struct LegacyCurveTarget
{
    int32_t targetInstanceID = 0;
    void* targetAddress = nullptr;
    int32_t kind = 0;
    uint32_t stateMask = 0;
    Object* targetObject = nullptr;
};

// Bits of the channel mask that binding reports.
enum LegacyAnimatedChannel : int32_t
{
    kAnimatedPosition = 1 << 0,
    kAnimatedRotation = 1 << 1,
    kAnimatedScale = 1 << 3,
};

// Binds every key of the set below the root: one record per key at its index (unbound keys zeroed), the
// topmost animated transforms and the mask of the transform channels animated.
void BindLegacyCurves(LegacyTypeTreeCache& cache, const LegacyCurveKeySet& keys, Transform& root,
                      std::vector<LegacyCurveTarget>& targets, std::vector<Transform*>& animatedRoots,
                      int32_t& channelMask);

// The value of the attribute on the target object of that class: true with the address and kind word when
// found; both cleared otherwise.
bool ResolveLegacyCurveTarget(LegacyTypeTreeCache& cache, int32_t classID, Object& target,
                              std::string_view attribute, void*& address, int32_t& kindWord);

// Writes one sampled value into a target of kinds 5-8 and 11-13; false when nothing was written (another
// kind, a material slot beyond the renderer's, no material).
bool SetLegacyCurveFloat(const LegacyCurveTarget& target, float value);
