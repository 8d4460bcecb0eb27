#pragma once
#include "Runtime/objects/modules/AnimationInterface.h"

#include <cstdint>
#include <string>

// How animation clips drive a skinned mesh renderer's blend-shape weights: float curves of
// "blendShape.<channel name>" (attribute: the full CRC-32 of the name) bind to the mesh channel of that name
// hash, whose index the target keeps; the weights are set and read through the renderer.
class BlendshapePropertyBinding final : public IAnimationBinding
{
public:
    // The custom type the skinned mesh renderer's class registers it under.
    static constexpr int32_t kBindingType = 20;

    float GetFloatValue(const CurveTarget& target) const override;
    void SetFloatValue(const CurveTarget& target, float value) const override;
    void SetPPtrValue(const CurveTarget&, int32_t) const override {}
    int32_t GetPPtrValue(const CurveTarget&) const override { return 0; }
    bool GenerateBinding(const char* attributePath, bool isObjectCurve, CurveBinding& binding) const override;
    // Not bound (0xFFFFFFFF) without a mesh or a channel of the attribute's name hash.
    int32_t BindTarget(Object& component, const CurveBinding& binding, CurveTarget& target) const override;
    // "m_BlendShapeWeights.Array.data[N]" of a skinned mesh renderer whose mesh has channel N gives
    // "blendShape." and that channel's name; anything else the empty text.
    std::string AttributeFromPropertyPath(Object& target, const std::string& propertyPath) const override;
    // "m_BlendShapeWeights.Array.data[N]" of the bound channel N.
    std::string PropertyPathFromAttribute(const CurveTarget& target) const override;
};

// Made and registered with the animation module for class 137 when the module exists; unregistered and freed
// by the class's clean-up.
void RegisterBlendShapeAnimationBinding();
void FreeBlendShapeAnimationBinding();
