#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "script_api/math/BoneWeight.h"
#include "script_api/math/Color.h"
#include "script_api/math/Geometry.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/Vector2.h"
#include "script_api/math/Vector3.h"

#include <cstdint>

namespace OxlenEngine
{
struct Object;
struct Component;
struct GameObject;
struct Transform;
} // namespace OxlenEngine

namespace SpriteUI
{
// What the kit's sprites ask of meshes, mesh filters, renderers, materials and textures: meshes, materials
// and textures are object handles, filters and renderers component handles, each one the service gave (the
// kit tests them against null, not through the engine's existence test). The player's service is the engine's
// (EngineKitMeshes.h); the interface goes once the sprite layer calls those classes directly. Array setters
// copy the caller's array; getters return a new array.
class KitMeshes
{
public:
    using Object = OxlenEngine::Object;
    using Component = OxlenEngine::Component;
    using GameObject = OxlenEngine::GameObject;

    virtual ~KitMeshes() = default;

    // Meshes.
    virtual Object* CreateMesh() = 0;
    // Empties the mesh: vertices, attributes and triangles.
    virtual void ClearMesh(Object* mesh) = 0;
    virtual void SetVertices(Object* mesh, ScriptingArrayOf<OxlenEngine::Vector3>* vertices) = 0;
    virtual ScriptingArrayOf<OxlenEngine::Vector3>* GetVertices(Object* mesh) = 0;
    virtual void SetUV(Object* mesh, ScriptingArrayOf<OxlenEngine::Vector2>* uvs) = 0;
    virtual void SetUV2(Object* mesh, ScriptingArrayOf<OxlenEngine::Vector2>* uvs) = 0;
    virtual void SetColors(Object* mesh, ScriptingArrayOf<OxlenEngine::Color>* colors) = 0;
    virtual void SetTriangles(Object* mesh, ScriptingArrayOf<int32_t>* triangles) = 0;
    virtual ScriptingArrayOf<int32_t>* GetTriangles(Object* mesh) = 0;
    virtual void SetBoneWeights(Object* mesh, ScriptingArrayOf<OxlenEngine::BoneWeight>* weights) = 0;
    virtual void SetBindposes(Object* mesh, ScriptingArrayOf<OxlenEngine::Matrix4x4>* poses) = 0;
    virtual void RecalculateNormals(Object* mesh) = 0;
    virtual void RecalculateBounds(Object* mesh) = 0;

    // Mesh filters and mesh renderers on a game object: the first one, or null; a new one.
    virtual Component* GetMeshFilter(GameObject* gameObject) = 0;
    virtual Component* AddMeshFilter(GameObject* gameObject) = 0;
    virtual Component* GetMeshRenderer(GameObject* gameObject) = 0;
    virtual Component* AddMeshRenderer(GameObject* gameObject) = 0;
    virtual Object* GetSharedMesh(Component* filter) = 0;
    virtual void SetSharedMesh(Component* filter, Object* mesh) = 0;

    // Renderers (mesh and skinned).
    virtual bool GetEnabled(Component* renderer) = 0;
    virtual void SetEnabled(Component* renderer, bool enabled) = 0;
    virtual Object* GetSharedMaterial(Component* renderer) = 0;
    virtual void SetSharedMaterial(Component* renderer, Object* material) = 0;
    // The renderer's own copy of its material, made on first use; null without a material.
    virtual Object* GetMaterial(Component* renderer) = 0;
    virtual OxlenEngine::Bounds GetBounds(Component* renderer) = 0;

    // Skinned mesh renderers.
    virtual Component* GetSkinnedMeshRenderer(GameObject* gameObject) = 0;
    virtual Object* GetSkinnedSharedMesh(Component* renderer) = 0;
    virtual void SetSkinnedSharedMesh(Component* renderer, Object* mesh) = 0;
    virtual void SetBones(Component* renderer, ScriptingArrayOf<OxlenEngine::Transform*>* bones) = 0;

    // Materials and textures.
    virtual Object* GetMainTexture(Object* material) = 0;
    virtual void SetMainTexture(Object* material, Object* texture) = 0;
    virtual OxlenEngine::Color GetColor(Object* material) = 0;
    virtual void SetColor(Object* material, OxlenEngine::Color color) = 0;
    virtual int32_t GetTextureWidth(Object* texture) = 0;
    virtual int32_t GetTextureHeight(Object* texture) = 0;

    // Destroys a mesh, filter or renderer: at once, or at the end of the frame.
    virtual void Destroy(Object* object, bool immediately) = 0;
    // The mesh survives scene loads.
    virtual void DontDestroyOnLoad(Object* object) = 0;
};

// The installed service, else one that makes nothing, finds nothing and answers zero.
KitMeshes& GetKitMeshes();
} // namespace SpriteUI
