#include "Runtime/meshes/renderers/SpriteRendererAnimationBinding.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"

#include <cstring>

namespace
{
SpriteRendererAnimationBinding* s_Binding = nullptr;
} // namespace

void SpriteRendererAnimationBinding::SetPPtrValue(const CurveTarget& target, int32_t instanceID) const
{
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
    IAnimation* animation = GetVantorAnimation();
    if (animation == nullptr || s_Binding != nullptr)
        return;
    s_Binding = OXLEN_NEW(SpriteRendererAnimationBinding, kMemRenderer);
    animation->RegisterBinding(SpriteRenderer::kClassID, SpriteRendererAnimationBinding::kBindingType,
                               s_Binding);
}

void FreeSpriteRendererAnimationBinding()
{
    if (s_Binding == nullptr)
        return;
    if (IAnimation* animation = GetVantorAnimation())
        animation->UnregisterBinding(SpriteRenderer::kClassID, SpriteRendererAnimationBinding::kBindingType);
    OXLEN_DELETE(s_Binding, kMemRenderer);
    s_Binding = nullptr;
}
