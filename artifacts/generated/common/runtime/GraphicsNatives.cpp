#include "artifacts/generated/common/runtime/GraphicsNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/imgui/GUITexture.h"
#include "Runtime/shaders/effects/GraphicsBlit.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture.h"
#include "script_api/graphics/Graphics.h"

#include <cstddef>

namespace graphics_natives
{
static_assert(sizeof(InternalDrawTextureArguments) == sizeof(OxlenEngine::InternalDrawTextureArguments));
static_assert(offsetof(InternalDrawTextureArguments, material) ==
              offsetof(OxlenEngine::InternalDrawTextureArguments, mat));

void DrawTexture(const InternalDrawTextureArguments* arguments)
{
    DrawGUITexture(arguments->screenRect,
                   DynamicCast<Texture>(ScriptingObjectGetCachedPtr(arguments->texture)),
                   arguments->sourceRect, arguments->leftBorder, arguments->rightBorder, arguments->topBorder,
                   arguments->bottomBorder, arguments->color,
                   DynamicCast<Material>(ScriptingObjectGetCachedPtr(arguments->material)));
}

void BlitMaterial(ScriptingObject* source, ScriptingObject* destination, ScriptingObject* material,
                  int32_t pass, bool setRenderTarget)
{
    Material* blitMaterial = DynamicCast<Material>(ScriptingObjectGetCachedPtr(material));
    if (blitMaterial == nullptr)
    {
        ErrorString("Graphics.Blit: material is null");
        return;
    }
    ::Graphics::Blit(DynamicCast<Texture>(ScriptingObjectGetCachedPtr(source)),
                     DynamicCast<RenderTexture>(ScriptingObjectGetCachedPtr(destination)), *blitMaterial,
                     pass, setRenderTarget, -1);
}
} // namespace graphics_natives
