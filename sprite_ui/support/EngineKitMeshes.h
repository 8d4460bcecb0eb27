#pragma once
#include "sprite_ui/support/KitMeshes.h"

namespace SpriteUI
{
// The kit's meshes over the engine's meshes, mesh filters, renderers, skinned renderers, materials and
// textures through their script API classes. A handle of another class than the operation needs (or null)
// makes and finds nothing and answers zero; a mesh the engine draws is one the service made.
class EngineKitMeshes final : public KitMeshes
{
public:
    Object* CreateMesh() override;
    void ClearMesh(Object* mesh) override;
    void SetVertices(Object* mesh, ScriptingArrayOf<OxlenEngine::Vector3>* vertices) override;
    ScriptingArrayOf<OxlenEngine::Vector3>* GetVertices(Object* mesh) override;
    void SetUV(Object* mesh, ScriptingArrayOf<OxlenEngine::Vector2>* uvs) override;
    void SetUV2(Object* mesh, ScriptingArrayOf<OxlenEngine::Vector2>* uvs) override;
    void SetColors(Object* mesh, ScriptingArrayOf<OxlenEngine::Color>* colors) override;
    void SetTriangles(Object* mesh, ScriptingArrayOf<int32_t>* triangles) override;
    ScriptingArrayOf<int32_t>* GetTriangles(Object* mesh) override;
    void SetBoneWeights(Object* mesh, ScriptingArrayOf<OxlenEngine::BoneWeight>* weights) override;
    void SetBindposes(Object* mesh, ScriptingArrayOf<OxlenEngine::Matrix4x4>* poses) override;
    void RecalculateNormals(Object* mesh) override;
    void RecalculateBounds(Object* mesh) override;

    Component* GetMeshFilter(GameObject* gameObject) override;
    Component* AddMeshFilter(GameObject* gameObject) override;
    Component* GetMeshRenderer(GameObject* gameObject) override;
    Component* AddMeshRenderer(GameObject* gameObject) override;
    Object* GetSharedMesh(Component* filter) override;
    void SetSharedMesh(Component* filter, Object* mesh) override;

    bool GetEnabled(Component* renderer) override;
    void SetEnabled(Component* renderer, bool enabled) override;
    Object* GetSharedMaterial(Component* renderer) override;
    void SetSharedMaterial(Component* renderer, Object* material) override;
    Object* GetMaterial(Component* renderer) override;
    OxlenEngine::Bounds GetBounds(Component* renderer) override;

    Component* GetSkinnedMeshRenderer(GameObject* gameObject) override;
    Object* GetSkinnedSharedMesh(Component* renderer) override;
    void SetSkinnedSharedMesh(Component* renderer, Object* mesh) override;
    void SetBones(Component* renderer, ScriptingArrayOf<OxlenEngine::Transform*>* bones) override;

    Object* GetMainTexture(Object* material) override;
    void SetMainTexture(Object* material, Object* texture) override;
    OxlenEngine::Color GetColor(Object* material) override;
    void SetColor(Object* material, OxlenEngine::Color color) override;
    int32_t GetTextureWidth(Object* texture) override;
    int32_t GetTextureHeight(Object* texture) override;

    void Destroy(Object* object, bool immediately) override;
    void DontDestroyOnLoad(Object* object) override;
};

// Installs the engine's meshes as the kit's meshes unless a service is installed already (the tests'
// recording double); the service holds no state and stays for the process.
void InstallEngineKitMeshes();
} // namespace SpriteUI
