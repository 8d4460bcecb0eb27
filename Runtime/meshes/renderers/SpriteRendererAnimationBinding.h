#pragma once
#include "Runtime/objects/modules/AnimationInterface.h"

#include <cstdint>

// How animation clips animate a sprite renderer's sprite: object-reference curves of the path "m_Sprite"
// (attribute 0) set it through SpriteRenderer::SetSprite; the sprite is no float value.
class SpriteRendererAnimationBinding final : public IAnimationBinding
{
public:
    // The custom type the sprite renderer's class registers it under.
    static constexpr int32_t kBindingType = 23;

    float GetFloatValue(const CurveTarget&) const override { return 0.0f; }
    void SetFloatValue(const CurveTarget&, float) const override {}
    void SetPPtrValue(const CurveTarget& target, int32_t instanceID) const override;
    int32_t GetPPtrValue(const CurveTarget& target) const override;
    bool GenerateBinding(const char* attributePath, bool isObjectCurve, CurveBinding& binding) const override;
    // Object curves hold sprites (class 213).
    int32_t BindTarget(Object& component, const CurveBinding& binding, CurveTarget& target) const override;
};

// Made and registered with the animation module for class 212 when the module exists; unregistered and freed
// by the class's clean-up.
void RegisterSpriteRendererAnimationBinding();
void FreeSpriteRendererAnimationBinding();
