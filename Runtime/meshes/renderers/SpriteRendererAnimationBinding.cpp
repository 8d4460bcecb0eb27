/*
 * Lets animation clips swap the sprite of a sprite renderer. GenerateBinding accepts the one
 * supported curve, BindTarget tells which class its values have, and the value calls pass instance
 * IDs to and from the renderer. One static binding object is registered and freed together with
 * the renderer's class.
 */
#include "Runtime/meshes/renderers/SpriteRendererAnimationBinding.h"

#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/objects/modules/RegisteredAnimationBinding.h"

#include <cstring>

namespace
{
RegisteredAnimationBinding<SpriteRendererAnimationBinding> s_Binding(kMemRenderer);
} // namespace

void SpriteRendererAnimationBinding::SetPPtrValue(const CurveTarget& target, int32_t instanceID) const
{
    // SetSprite returns early for an unchanged ID, so a curve holding one sprite does not rewrite
    // the property block at every sample.
    static_cast<SpriteRenderer*>(target.target)->SetSprite(instanceID);
}

int32_t SpriteRendererAnimationBinding::GetPPtrValue(const CurveTarget& target) const
{
    return static_cast<SpriteRenderer*>(target.target)->GetSpriteID();
}

bool SpriteRendererAnimationBinding::GenerateBinding(const char* attributePath, bool isObjectCurve,
                                                     CurveBinding& binding) const
{
    if (!isObjectCurve || attributePath == nullptr || std::strcmp(attributePath, "m_Sprite") != 0)
        return false;
    binding.attribute = 0;
    return true;
}

int32_t SpriteRendererAnimationBinding::BindTarget(Object&, const CurveBinding&, CurveTarget&) const
{
    return Sprite::kClassID;
}

void RegisterSpriteRendererAnimationBinding()
{
    s_Binding.Register(SpriteRenderer::kClassID);
}

void FreeSpriteRendererAnimationBinding()
{
    s_Binding.Free(SpriteRenderer::kClassID);
}
