/*
 * Carries the kit's mesh, renderer, material and texture operations over to the engine's script
 * API. The kit passes loosely typed Object and Component handles; an operation narrows its handle
 * with As, or tests a game object with Exists, and calls the engine only when that succeeds.
 * Otherwise setters do nothing and getters answer null, false or zero, so callers need no check
 * before a call but must be ready for those answers. The class keeps no state, and one instance is
 * placed in the service slot by InstallEngineKitMeshes.
 */
#include "sprite_ui/support/EngineKitMeshes.h"

#include "Runtime/foundation/utility/ServiceSlot.h"
#include "script_api/materials/Materials.h"
#include "script_api/meshes/Mesh.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/meshes/SkinnedMeshRenderer.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/textures/Textures.h"
#include "sprite_ui/support/KitObjects.h"

namespace SpriteUI
{
namespace api = OxlenEngine;

namespace
{
// The single gate for typed handles: null, a destroyed object and an object of another class all
// come back as null, so one test in the caller covers the three cases.
template <typename T> T* As(api::Object* object)
{
    return ExistingAs<T>(object);
}

template <typename T> T* ComponentOf(api::GameObject* gameObject)
{
    return Exists(gameObject) ? gameObject->GetComponent<T>() : nullptr;
}

// Adds without looking for a component already present; a caller that wants to reuse one has to
// ask the matching Get method first.
template <typename T> T* NewComponentOf(api::GameObject* gameObject)
{
    return Exists(gameObject) ? gameObject->AddComponent<T>() : nullptr;
}
} // namespace

api::Object* EngineKitMeshes::CreateMesh()
{
    auto* mesh = script_runtime::New<api::Mesh>();
    // Construction is a separate step after allocation and must be done before the mesh is handed
    // out. No reference is kept here, so the caller has to hold on to the result.
    mesh->Construct();
    return mesh;
}

void EngineKitMeshes::ClearMesh(Object* mesh)
{
    if (auto* handle = As<api::Mesh>(mesh))
        handle->ClearKeepingLayout();
}

void EngineKitMeshes::SetVertices(Object* mesh, ScriptingArrayOf<api::Vector3>* vertices)
{
    if (auto* handle = As<api::Mesh>(mesh))
        handle->set_vertices(vertices);
}

ScriptingArrayOf<api::Vector3>* EngineKitMeshes::GetVertices(Object* mesh)
{
    auto* handle = As<api::Mesh>(mesh);
    // Null stands for a handle without a live mesh, so test the result before reading its length.
    return handle != nullptr ? handle->get_vertices() : nullptr;
}

void EngineKitMeshes::SetUV(Object* mesh, ScriptingArrayOf<api::Vector2>* uvs)
{
    if (auto* handle = As<api::Mesh>(mesh))
        handle->set_uv(uvs);
}

void EngineKitMeshes::SetUV2(Object* mesh, ScriptingArrayOf<api::Vector2>* uvs)
{
    if (auto* handle = As<api::Mesh>(mesh))
        handle->set_uv2(uvs);
}

void EngineKitMeshes::SetColors(Object* mesh, ScriptingArrayOf<api::Color>* colors)
{
    if (auto* handle = As<api::Mesh>(mesh))
        handle->set_colors(colors);
}

void EngineKitMeshes::SetTriangles(Object* mesh, ScriptingArrayOf<int32_t>* triangles)
{
    if (auto* handle = As<api::Mesh>(mesh))
        handle->set_triangles(triangles);
}

ScriptingArrayOf<int32_t>* EngineKitMeshes::GetTriangles(Object* mesh)
{
    auto* handle = As<api::Mesh>(mesh);
    return handle != nullptr ? handle->get_triangles() : nullptr;
}

void EngineKitMeshes::SetBoneWeights(Object* mesh, ScriptingArrayOf<api::BoneWeight>* weights)
{
    if (auto* handle = As<api::Mesh>(mesh))
        handle->set_boneWeights(weights);
}

void EngineKitMeshes::SetBindposes(Object* mesh, ScriptingArrayOf<api::Matrix4x4>* poses)
{
    if (auto* handle = As<api::Mesh>(mesh))
        handle->set_bindposes(poses);
}

void EngineKitMeshes::RecalculateNormals(Object* mesh)
{
    if (auto* handle = As<api::Mesh>(mesh))
        handle->RecalculateNormals();
}

void EngineKitMeshes::RecalculateBounds(Object* mesh)
{
    if (auto* handle = As<api::Mesh>(mesh))
        handle->RecalculateBounds();
}

api::Component* EngineKitMeshes::GetMeshFilter(GameObject* gameObject)
{
    return ComponentOf<api::MeshFilter>(gameObject);
}

api::Component* EngineKitMeshes::AddMeshFilter(GameObject* gameObject)
{
    return NewComponentOf<api::MeshFilter>(gameObject);
}

api::Component* EngineKitMeshes::GetMeshRenderer(GameObject* gameObject)
{
    return ComponentOf<api::MeshRenderer>(gameObject);
}

api::Component* EngineKitMeshes::AddMeshRenderer(GameObject* gameObject)
{
    return NewComponentOf<api::MeshRenderer>(gameObject);
}

api::Object* EngineKitMeshes::GetSharedMesh(Component* filter)
{
    auto* handle = As<api::MeshFilter>(filter);
    return handle != nullptr ? handle->get_sharedMesh() : nullptr;
}

void EngineKitMeshes::SetSharedMesh(Component* filter, Object* mesh)
{
    // The mesh is narrowed as well. A destroyed mesh or an object of another class reaches the
    // filter as null, so the call still assigns and does not leave the previous mesh in place.
    if (auto* handle = As<api::MeshFilter>(filter))
        handle->set_sharedMesh(As<api::Mesh>(mesh));
}

bool EngineKitMeshes::GetEnabled(Component* renderer)
{
    // Narrows to Renderer rather than MeshRenderer, so the operations on visibility, materials and
    // bounds also take other renderer classes derived from it. False means either switched off or
    // no live renderer.
    auto* handle = As<api::Renderer>(renderer);
    return handle != nullptr && handle->get_enabled();
}

void EngineKitMeshes::SetEnabled(Component* renderer, bool enabled)
{
    if (auto* handle = As<api::Renderer>(renderer))
        handle->set_enabled(enabled);
}

api::Object* EngineKitMeshes::GetSharedMaterial(Component* renderer)
{
    auto* handle = As<api::Renderer>(renderer);
    return handle != nullptr ? handle->get_sharedMaterial() : nullptr;
}

void EngineKitMeshes::SetSharedMaterial(Component* renderer, Object* material)
{
    // As with meshes, an unusable material is assigned as null instead of being ignored.
    if (auto* handle = As<api::Renderer>(renderer))
        handle->set_sharedMaterial(As<api::Material>(material));
}

api::Object* EngineKitMeshes::GetMaterial(Component* renderer)
{
    auto* handle = As<api::Renderer>(renderer);
    // Reads the renderer's material property, which is distinct from the sharedMaterial one;
    // assignment in this class goes through sharedMaterial alone.
    return handle != nullptr ? handle->get_material() : nullptr;
}

api::Bounds EngineKitMeshes::GetBounds(Component* renderer)
{
    auto* handle = As<api::Renderer>(renderer);
    // The fallback is a zero-sized box at the origin. Code that merges bounds should check the
    // renderer first, or the origin is drawn into the result.
    return handle != nullptr ? handle->get_bounds() : api::Bounds{};
}

api::Component* EngineKitMeshes::GetSkinnedMeshRenderer(GameObject* gameObject)
{
    // There is no matching Add method for skinned renderers here, so the component must already be
    // on the game object.
    return ComponentOf<api::SkinnedMeshRenderer>(gameObject);
}

api::Object* EngineKitMeshes::GetSkinnedSharedMesh(Component* renderer)
{
    auto* handle = As<api::SkinnedMeshRenderer>(renderer);
    return handle != nullptr ? handle->get_sharedMesh() : nullptr;
}

void EngineKitMeshes::SetSkinnedSharedMesh(Component* renderer, Object* mesh)
{
    // Needs a skinned renderer: a mesh filter handle is refused here, just as SetSharedMesh
    // refuses a skinned renderer.
    if (auto* handle = As<api::SkinnedMeshRenderer>(renderer))
        handle->set_sharedMesh(As<api::Mesh>(mesh));
}

void EngineKitMeshes::SetBones(Component* renderer, ScriptingArrayOf<api::Transform*>* bones)
{
    if (auto* handle = As<api::SkinnedMeshRenderer>(renderer))
        handle->set_bones(bones);
}

api::Object* EngineKitMeshes::GetMainTexture(Object* material)
{
    auto* handle = As<api::Material>(material);
    return handle != nullptr ? handle->get_mainTexture() : nullptr;
}

void EngineKitMeshes::SetMainTexture(Object* material, Object* texture)
{
    if (auto* handle = As<api::Material>(material))
        handle->set_mainTexture(As<api::Texture>(texture));
}

api::Color EngineKitMeshes::GetColor(Object* material)
{
    auto* handle = As<api::Material>(material);
    // The fallback has all channels at zero, alpha included, so it is transparent black and not a
    // neutral white tint.
    return handle != nullptr ? handle->get_color() : api::Color{};
}

void EngineKitMeshes::SetColor(Object* material, api::Color color)
{
    if (auto* handle = As<api::Material>(material))
        handle->set_color(color);
}

int32_t EngineKitMeshes::GetTextureWidth(Object* texture)
{
    auto* handle = As<api::Texture>(texture);
    // A caller that divides by the width or height to get UVs must handle the 0 given for a
    // texture that is gone.
    return handle != nullptr ? handle->get_width() : 0;
}

int32_t EngineKitMeshes::GetTextureHeight(Object* texture)
{
    auto* handle = As<api::Texture>(texture);
    return handle != nullptr ? handle->get_height() : 0;
}

void EngineKitMeshes::Destroy(Object* object, bool immediately)
{
    // The object goes on without narrowing, because destruction applies to any Object class and
    // not to one in particular.
    if (immediately)
        api::Object::DestroyImmediateNow(object);
    else
        api::Object::DestroyNow(object);
}

void EngineKitMeshes::DontDestroyOnLoad(Object* object)
{
    api::Object::DontDestroyOnLoad(object);
}

void InstallEngineKitMeshes()
{
    // A function-level static is built on the first call and lives until the process ends, so the
    // pointer in the slot stays valid.
    static EngineKitMeshes meshes;
    // A replacement service must be installed before this runs to take effect. Calling this again
    // is harmless, as the slot is then filled.
    if (ServiceSlot<KitMeshes>::Get() == nullptr)
        ServiceSlot<KitMeshes>::Install(&meshes);
}
} // namespace SpriteUI
