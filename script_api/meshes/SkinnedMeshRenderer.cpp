/*
 * Gives script code the bones and the mesh of a skinned renderer, each call going through a slot
 * chosen by enum value. All other renderer properties are inherited from Renderer.
 */
#include "script_api/meshes/SkinnedMeshRenderer.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/transforms/TransformHandle.h"

namespace OxlenEngine
{
namespace
{
// Has to keep the order of the table below, where kSetBones, 0, selects set_bones.
enum SkinnedMeshRendererBinding
{
    kSetBones,
    kSkinnedMeshRendererGetSharedMesh,
    kSkinnedMeshRendererSetSharedMesh,
};

NamedBindingSlot g_SkinnedMeshRendererBindings[] = {
    {"OxlenEngine.SkinnedMeshRenderer::set_bones(OxlenEngine.Transform[])", {}},
    {"OxlenEngine.SkinnedMeshRenderer::get_sharedMesh()", {}},
    {"OxlenEngine.SkinnedMeshRenderer::set_sharedMesh(OxlenEngine.Mesh)", {}},
};
} // namespace

std::span<NamedBindingSlot> SkinnedMeshRendererBindingSlots()
{
    return g_SkinnedMeshRendererBindings;
}

void SkinnedMeshRenderer::set_bones(ScriptingArrayOf<Transform*>* value)
{
    // The slot type names ScriptingArray here, not ScriptingObject, so the typed bone array is
    // passed as its array base.
    g_SkinnedMeshRendererBindings[kSetBones].Get<void (*)(ScriptingObject*, ScriptingArray*)>()(this, value);
}

Mesh* SkinnedMeshRenderer::get_sharedMesh()
{
    // The binding returns a plain object; the cast to Mesh is unchecked.
    return static_cast<Mesh*>(g_SkinnedMeshRendererBindings[kSkinnedMeshRendererGetSharedMesh]
                                  .Get<ScriptingObject* (*)(ScriptingObject*)>()(this));
}

void SkinnedMeshRenderer::set_sharedMesh(Mesh* value)
{
    g_SkinnedMeshRendererBindings[kSkinnedMeshRendererSetSharedMesh]
        .Get<void (*)(ScriptingObject*, ScriptingObject*)>()(this, value);
}

void RegisterSkinnedMeshRenderer(script_runtime::ImageBuilder& image)
{
    // Names Renderer as its base, so RegisterMeshComponents belongs before this call.
    image.Class<SkinnedMeshRenderer, Renderer>("OxlenEngine", "SkinnedMeshRenderer")
        .Method<&SkinnedMeshRenderer::set_bones>("set_bones")
        .Method<&SkinnedMeshRenderer::get_sharedMesh>("get_sharedMesh")
        .Method<&SkinnedMeshRenderer::set_sharedMesh>("set_sharedMesh");
}
} // namespace OxlenEngine
