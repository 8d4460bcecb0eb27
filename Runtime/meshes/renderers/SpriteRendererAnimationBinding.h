#pragma once
#include "Runtime/player/loop/AnimationInterface.h"

#include <cstdint>

// How animation clips animate a sprite renderer's sprite: object-reference curves of the path "m_Sprite"
// (attribute 0) set it through SpriteRenderer::SetSprite; the sprite is no float property.
class SpriteRendererAnimationBinding final : public IAnimationBinding
{
public:
    // The binding type the sprite renderer's class registers it under.
    static constexpr int32_t kBindingType = 23;

    float GetFloatValue(Object&) const override { return 0.0f; }
    void SetFloatValue(Object&, float) const override {}
    void SetPPtrValue(Object& bound, int32_t instanceID) const override;
    int32_t GetPPtrValue(Object& bound) const override;
    bool GenerateBinding(const char* attributePath, bool isObjectReferenceCurve,
                         uint32_t& attribute) const override;
    int32_t GetPPtrClassID() const override;
};

// Made and registered with the animation module for class 212 when the module exists; freed by the class's
// clean-up.
void RegisterSpriteRendererAnimationBinding();
void FreeSpriteRendererAnimationBinding();
