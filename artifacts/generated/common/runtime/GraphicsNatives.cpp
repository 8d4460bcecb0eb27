/*
 * Turns script drawing calls into engine calls. Mesh and texture arguments arrive as records that
 * are read in place, so the asserts tie their layout to the script's structs. Handles go through
 * the cached pointer lookup, which turns a null or destroyed one into a null pointer instead of an
 * exception, and each native then decides what a missing object means.
 */
#include "artifacts/generated/common/runtime/GraphicsNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/imgui/GUITexture.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/MeshIntermediateRenderer.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "Runtime/shaders/effects/GraphicsBlit.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/textures/RenderTexture.h"
#include "Runtime/textures/Texture.h"
#include "script_api/graphics/Graphics.h"
#include "script_api/materials/MaterialPropertyBlock.h"

#include <cstddef>

namespace graphics_natives
{
// Equal size alone would not reveal fields that changed places, so the offset of the last field is
// compared as well.
static_assert(sizeof(InternalDrawTextureArguments) == sizeof(OxlenEngine::InternalDrawTextureArguments));
static_assert(offsetof(InternalDrawTextureArguments, material) ==
              offsetof(OxlenEngine::InternalDrawTextureArguments, mat));

static_assert(sizeof(DrawMeshMatrixArguments) == sizeof(OxlenEngine::Internal_DrawMeshMatrixArguments));
static_assert(offsetof(DrawMeshMatrixArguments, reflectionProbeAnchorInstanceID) ==
              offsetof(OxlenEngine::Internal_DrawMeshMatrixArguments, reflectionProbeAnchorInstanceID));

void DrawMeshMatrix(const DrawMeshMatrixArguments* arguments, ScriptingObject* properties,
                    ScriptingObject* material, ScriptingObject* mesh, ScriptingObject* camera)
{
    constexpr int32_t kProbeUsageAnchored = 3;
    // Just the instance ID of the material is needed, so it stays an Object without a cast; 0
    // stands for no material.
    const Object* drawnMaterial = ScriptingObjectGetCachedPtr(material);
    // castShadows keeps its number while receiveShadows shrinks to yes or no: a 2 in both fields
    // arrives as 2 and true.
    MeshIntermediateRenderer* renderer = MeshIntermediateRenderer::Create(
        arguments->matrix, DynamicCast<Mesh>(ScriptingObjectGetCachedPtr(mesh)),
        drawnMaterial != nullptr ? drawnMaterial->GetInstanceID() : 0, arguments->layer,
        static_cast<uint8_t>(arguments->castShadows), arguments->receiveShadows != 0, arguments->submeshIndex,
        DynamicCast<Camera>(ScriptingObjectGetCachedPtr(camera)));
    if (renderer == nullptr)
        return;
    // Without an anchor ID the renderer keeps the probe settings it was created with.
    if (arguments->reflectionProbeAnchorInstanceID != 0)
    {
        renderer->SetReflectionProbeUsage(kProbeUsageAnchored);
        renderer->SetProbeAnchor(arguments->reflectionProbeAnchorInstanceID);
    }
    // A property block is no engine object handle: its native block is read from m_Ptr, which can
    // be null even when the script object exists.
    const auto* handle = static_cast<const OxlenEngine::MaterialPropertyBlock*>(properties);
    const auto* block =
        handle != nullptr ? static_cast<const MaterialPropertyBlock*>(handle->m_Ptr) : nullptr;
    if (block == nullptr)
        return;
    if (MaterialPropertyBlock* copy = renderer->GetOrCreateProperties())
    {
        *copy = *block;
        // The hash has to follow the assignment so that it covers the values just copied.
        copy->ComputeHash();
    }
}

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
    // Blit takes the material by reference, so a null must stop here. A handle to an object that
    // is not a Material ends here too, because the cast gives null. Source and destination are
    // passed on even when null.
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
