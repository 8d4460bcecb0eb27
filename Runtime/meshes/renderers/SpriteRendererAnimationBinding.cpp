#include "Runtime/meshes/renderers/SpriteRendererAnimationBinding.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/meshes/renderers/SpriteRenderer.h"
#include "Runtime/player/loop/ModuleInterfaces.h"

#include <cstring>

namespace
{
SpriteRendererAnimationBinding* s_Binding = nullptr;
} // namespace

void SpriteRendererAnimationBinding::SetPPtrValue(Object& bound, int32_t instanceID) const
{
    static_cast<SpriteRenderer&>(bound).SetSprite(instanceID);
}

int32_t SpriteRendererAnimationBinding::GetPPtrValue(Object& bound) const
{
    return static_cast<SpriteRenderer&>(bound).GetSpriteID();
}

bool SpriteRendererAnimationBinding::GenerateBinding(const char* attributePath, bool isObjectReferenceCurve,
                                                     uint32_t& attribute) const
{
    if (!isObjectReferenceCurve || attributePath == nullptr || std::strcmp(attributePath, "m_Sprite") != 0)
        return false;
    attribute = 0;
    return true;
}

int32_t SpriteRendererAnimationBinding::GetPPtrClassID() const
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
    OXLEN_DELETE(s_Binding, kMemRenderer);
    s_Binding = nullptr;
}
