/*
 * Turns script calls on mesh filters, renderers and material property blocks into calls on the
 * engine objects behind the handles. The handle a method is called on must resolve to a live
 * object, while optional mesh and material arguments pass through OptionalInstanceID, which turns
 * null or destroyed into ID 0. Meshes and materials travel as instance IDs, and the getters turn
 * those IDs back into script wrappers.
 */
#include "artifacts/generated/common/runtime/RendererNatives.h"

#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/meshes/renderers/MeshFilter.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/rendering/renderer/RendererBounds.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "script_api/materials/MaterialPropertyBlock.h"

namespace
{
// The instance ID of an optional handle's live engine object; 0 for null or destroyed.
int32_t OptionalInstanceID(ScriptingObject* handle)
{
    const Object* object = ScriptingObjectGetCachedPtr(handle);
    return object != nullptr ? object->GetInstanceID() : 0;
}
} // namespace

namespace mesh_filter_natives
{
ScriptingObject* GetSharedMesh(ScriptingObject* self)
{
    return GetScriptingWrapperForInstanceID(ScriptingObjectToObject<MeshFilter>(self)->GetSharedMesh());
}

void SetSharedMesh(ScriptingObject* self, ScriptingObject* mesh)
{
    ScriptingObjectToObject<MeshFilter>(self)->SetSharedMesh(OptionalInstanceID(mesh));
}
} // namespace mesh_filter_natives

namespace renderer_natives
{
namespace
{
Renderer* Unwrap(ScriptingObject* handle)
{
    return ScriptingObjectToObject<Renderer>(handle);
}
} // namespace

bool GetEnabled(ScriptingObject* self)
{
    return Unwrap(self)->IsEnabled();
}

void SetEnabled(ScriptingObject* self, bool enabled)
{
    Unwrap(self)->SetEnabled(enabled);
}

void SetShadowCastingMode(ScriptingObject* self, int32_t mode)
{
    // The cast keeps values 0 to 255 as they are and wraps the rest: 256 is stored as 0 and -1 as
    // 255.
    Unwrap(self)->SetCastShadows(static_cast<uint8_t>(mode));
}

void SetReceiveShadows(ScriptingObject* self, bool receive)
{
    Unwrap(self)->SetReceiveShadows(receive);
}

ScriptingObject* GetMaterial(ScriptingObject* self)
{
    return GetScriptingWrapperForInstanceID(Unwrap(self)->GetInstantiatedMaterial(0));
}

ScriptingObject* GetSharedMaterial(ScriptingObject* self)
{
    const Renderer* renderer = Unwrap(self);
    // The count must be checked before slot 0 is read, since a renderer can have no slots at all.
    if (renderer->GetMaterialCount() == 0)
        return nullptr;
    return GetScriptingWrapperForInstanceID(renderer->GetMaterialID(0));
}

void SetSharedMaterial(ScriptingObject* self, ScriptingObject* material)
{
    Renderer* renderer = Unwrap(self);
    // The count is set only when it is 0. Setting it to 1 every time would change the slot count
    // of a renderer with, say, three materials.
    if (renderer->GetMaterialCount() == 0)
        renderer->SetMaterialCount(1);
    // The material ID comes first and the slot index second; both are integers, so swapped
    // arguments would still compile.
    renderer->SetMaterial(OptionalInstanceID(material), 0);
}

void GetBounds(ScriptingObject* self, AABB* bounds)
{
    GameObject* gameObject = Unwrap(self)->GetGameObject();
    AABB world;
    // A failed lookup may leave anything in the local box, so it is reset before the single write
    // to the caller's bounds.
    if (gameObject == nullptr || !GetRendererWorldBounds(*gameObject, world))
        world = AABB();
    *bounds = world;
}

bool GetIsVisible(ScriptingObject* self)
{
    return Unwrap(self)->IsVisibleInScene();
}

int32_t GetSortingLayerID(ScriptingObject* self)
{
    return Unwrap(self)->GetSortingLayerID();
}

int32_t GetSortingOrder(ScriptingObject* self)
{
    return Unwrap(self)->GetSortingOrder();
}
} // namespace renderer_natives

namespace material_property_block_natives
{
void DestroyBlock(ScriptingObject* self)
{
    // Two different nulls are told apart here: a null handle raises, while a live handle with a
    // null m_Ptr has no block to release.
    auto* handle = RaiseNullReferenceIfNull(static_cast<OxlenEngine::MaterialPropertyBlock*>(self));
    if (auto* block = static_cast<MaterialPropertyBlock*>(handle->m_Ptr))
        block->Release();
}
} // namespace material_property_block_natives
