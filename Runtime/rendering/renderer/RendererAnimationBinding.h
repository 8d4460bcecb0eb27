#pragma once
#include "Runtime/objects/modules/AnimationInterface.h"

#include <cstdint>

// How animation clips swap the material of a renderer's slot: object-reference curves of the path
// "m_Materials.Array.data[N]" (attribute N, the slot) set the slot's material; slots beyond the renderer's
// material count are left alone and read as 0.
class RendererAnimationBinding final : public IAnimationBinding
{
public:
    // The custom type the renderer's class registers it under.
    static constexpr int32_t kBindingType = 21;

    float GetFloatValue(const CurveTarget&) const override { return 0.0f; }
    void SetFloatValue(const CurveTarget&, float) const override {}
    void SetPPtrValue(const CurveTarget& target, int32_t instanceID) const override;
    int32_t GetPPtrValue(const CurveTarget& target) const override;
    bool GenerateBinding(const char* attributePath, bool isObjectCurve, CurveBinding& binding) const override;
    // The slot goes to the target's data; object curves hold materials (class 21). Not bound on a component
    // that is no renderer.
    int32_t BindTarget(Object& component, const CurveBinding& binding, CurveTarget& target) const override;
};

// How animation clips animate one component of a shader property of a renderer's materials: float curves of
// "material.<name>" (a float), "material.<name>.r" ... ".a" (a colour) or "material.<name>.x" ... ".w" (a
// vector). Values go to the renderer's own property block, never into the shared materials. The attribute
// holds the property in bits 0-27 (the name's CRC-32 key, the name id once bound), the component in bits
// 28-29 and the kind (MaterialPropertyKind) in bits 30-31.
class RendererMaterialAnimationBinding final : public IAnimationBinding
{
public:
    static constexpr int32_t kBindingType = 22;

    enum MaterialPropertyKind : uint32_t
    {
        kVectorProperty = 0,
        kColorProperty = 1,
        kFloatProperty = 2,
    };
    static constexpr uint32_t kPropertyMask = 0x0FFFFFFFu;
    static constexpr int32_t kComponentShift = 28;
    static constexpr int32_t kKindShift = 30;

    // The block's value, else the first material holding the property, else 0.
    float GetFloatValue(const CurveTarget& target) const override;
    // Into the renderer's property block, whose hash is computed again; the b (or z) component of
    // "_EmissionColor" on a renderer with a realtime lightmap also goes to the realtime GI manager.
    void SetFloatValue(const CurveTarget& target, float value) const override;
    void SetPPtrValue(const CurveTarget&, int32_t) const override {}
    int32_t GetPPtrValue(const CurveTarget&) const override { return 0; }
    // Interns the property name.
    bool GenerateBinding(const char* attributePath, bool isObjectCurve, CurveBinding& binding) const override;
    // The CRC-32 key replaced by the name id of the interned name it belongs to (-1 masked when none). Not
    // bound on a component that is no renderer.
    int32_t BindTarget(Object& component, const CurveBinding& binding, CurveTarget& target) const override;
};

// Made and registered with the animation module for class 25 when the module exists (the renderer class's
// initialisation, which also interns "_EmissionColor"); unregistered and freed by the class's clean-up.
void RegisterRendererAnimationBindings();
void FreeRendererAnimationBindings();
